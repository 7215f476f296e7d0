<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Built-in Japanese texts of the communication unit registration dialog and its wait window. -->
<TS version="2.1" language="ja_JP">
<context>
    <name></name>
    <message id="112">
        <source>HX-RシリーズのUSB通信ユニット(COM)の登録のみ可能です。</source>
        <translation>HX-RシリーズのUSB通信ユニット(COM)の登録のみ可能です。</translation>
    </message>
    <message id="61204">
        <source>無線LAN・LAN通信ユニットの登録</source>
        <translation>無線LAN・LAN通信ユニットの登録</translation>
    </message>
    <message id="61205">
        <source>USB通信ユニットの登録</source>
        <translation>USB通信ユニットの登録</translation>
    </message>
    <message id="61265">
        <source>設定を保存中です。しばらくお待ちください。</source>
        <translation>設定を保存中です。しばらくお待ちください。</translation>
    </message>
    <message id="7041">
        <source>USB通信ユニットは最大64台までです。</source>
        <translation>USB通信ユニットは最大64台までです。</translation>
    </message>
    <message id="D139.1152">
        <source>接続先一覧</source>
        <translation>接続先一覧</translation>
    </message>
    <message id="D139.1123">
        <source>更新</source>
        <translation>更新</translation>
    </message>
    <message id="D139.1088">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="D139.2">
        <source>ｷｬﾝｾﾙ</source>
        <translation>ｷｬﾝｾﾙ</translation>
    </message>
</context>
</TS>
