<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English texts of the communication log: the lines the launcher, the screens and the controller write. -->
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="9044">
        <source>待ち受けボタン押下</source>
        <translation>Listen button pressed</translation>
    </message>
    <message id="9047">
        <source>システム設定ボタン押下</source>
        <translation>System settings button pressed</translation>
    </message>
    <message id="9049">
        <source>手動通信ボタン押下</source>
        <translation>Manual transfer button pressed</translation>
    </message>
    <message id="9050">
        <source>終了ボタン押下</source>
        <translation>Exit button pressed</translation>
    </message>
    <message id="9057">
        <source>トップへボタン押下</source>
        <translation>Top button pressed</translation>
    </message>
    <message id="9088">
        <source>切断検出</source>
        <translation>Disconnection detected</translation>
    </message>
</context>
</TS>
