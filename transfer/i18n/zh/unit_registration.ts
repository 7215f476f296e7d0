<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Simplified Chinese texts of the communication unit registration dialog and its wait window. -->
<TS version="2.1" language="zh_CN" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="112">
        <source>HX-RシリーズのUSB通信ユニット(COM)の登録のみ可能です。</source>
        <translation>只能注册HX-R系列的USB通信单元(COM)。</translation>
    </message>
    <message id="61204">
        <source>無線LAN・LAN通信ユニットの登録</source>
        <translation>注册无线LAN、LAN通信单元</translation>
    </message>
    <message id="61205">
        <source>USB通信ユニットの登録</source>
        <translation>注册USB通信单元</translation>
    </message>
    <message id="61265">
        <source>設定を保存中です。しばらくお待ちください。</source>
        <translation>正在保存设置，请稍候。</translation>
    </message>
    <message id="7041">
        <source>USB通信ユニットは最大64台までです。</source>
        <translation>USB通信单元最多64台。</translation>
    </message>
    <message id="D139.1152">
        <source>接続先一覧</source>
        <translation>连接目标一览</translation>
    </message>
    <message id="D139.1123">
        <source>更新</source>
        <translation>重新搜索</translation>
    </message>
    <message id="D139.1088">
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message id="D139.2">
        <source>ｷｬﾝｾﾙ</source>
        <translation>取消</translation>
    </message>
</context>
</TS>
