<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English texts of the communication unit registration dialog and its wait window. -->
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="112">
        <source>HX-RシリーズのUSB通信ユニット(COM)の登録のみ可能です。</source>
        <translation>Only the HX-R series' USB communication units (COM) can be registered.</translation>
    </message>
    <message id="61204">
        <source>無線LAN・LAN通信ユニットの登録</source>
        <translation>Register wireless LAN and LAN communication units</translation>
    </message>
    <message id="61205">
        <source>USB通信ユニットの登録</source>
        <translation>Register USB communication units</translation>
    </message>
    <message id="61265">
        <source>設定を保存中です。しばらくお待ちください。</source>
        <translation>Saving the settings. Please wait.</translation>
    </message>
    <message id="7041">
        <source>USB通信ユニットは最大64台までです。</source>
        <translation>At most 64 USB communication units can be registered.</translation>
    </message>
    <message id="D139.1152">
        <source>接続先一覧</source>
        <translation>Destinations</translation>
    </message>
    <message id="D139.1123">
        <source>更新</source>
        <translation>Search again</translation>
    </message>
    <message id="D139.1088">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="D139.2">
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
