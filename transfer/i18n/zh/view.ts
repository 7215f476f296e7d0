<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Simplified Chinese texts of the main view: launcher status, questions before communication is cut or the application closes. -->
<TS version="2.1" language="zh_CN" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="6006">
        <source>待ち受け中</source>
        <translation>正在等待连接</translation>
    </message>
    <message id="6007">
        <source>待ち受けしていません</source>
        <translation>未在等待连接</translation>
    </message>
    <message id="7000">
        <source>継続するには通信を切断する必要があります。通信を切断してよろしいですか？</source>
        <translation>要继续，必须断开通信。确定要断开通信吗？</translation>
    </message>
    <message id="7001">
        <source>設定内容が変更されています。設定を保存しますか？</source>
        <translation>设置内容已更改。是否保存设置？</translation>
    </message>
    <message id="63000">
        <source>HxrTransfer Session End</source>
        <translation>HxrTransfer Session End</translation>
    </message>
</context>
</TS>
