<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Simplified Chinese texts of the communication log: the lines the launcher, the screens and the controller write. -->
<TS version="2.1" language="zh_CN" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="9044">
        <source>待ち受けボタン押下</source>
        <translation>按下监听按钮</translation>
    </message>
    <message id="9047">
        <source>システム設定ボタン押下</source>
        <translation>按下系统设置按钮</translation>
    </message>
    <message id="9049">
        <source>手動通信ボタン押下</source>
        <translation>按下手动通信按钮</translation>
    </message>
    <message id="9050">
        <source>終了ボタン押下</source>
        <translation>按下退出按钮</translation>
    </message>
    <message id="9057">
        <source>トップへボタン押下</source>
        <translation>按下返回首页按钮</translation>
    </message>
    <message id="9088">
        <source>切断検出</source>
        <translation>检测到连接断开</translation>
    </message>
</context>
</TS>
