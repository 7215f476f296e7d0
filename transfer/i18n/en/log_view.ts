<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English texts of the communication log view. -->
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="D177.1179">
        <source>簡易</source>
        <translation>Simple</translation>
    </message>
    <message id="D177.1180">
        <source>詳細</source>
        <translation>Detailed</translation>
    </message>
    <message id="D177.1050">
        <source>トップへ</source>
        <translation>Top</translation>
    </message>
    <message id="D177.1042">
        <source>説明</source>
        <translation>Help</translation>
    </message>
    <message id="9800">
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message id="9801">
        <source>時刻</source>
        <translation>Time</translation>
    </message>
    <message id="9802">
        <source>端末ID</source>
        <translation>Terminal ID</translation>
    </message>
    <message id="9803">
        <source>通信内容</source>
        <translation>Communication</translation>
    </message>
    <message id="4006">
        <source>通信の記録を新しいものが下になるように表示します。
「簡易」では通信の結果だけを、「詳細」ではサポートのための詳しい記録も表示します。
表示中に書かれた記録はすぐに追加されます。</source>
        <translation>Shows the communication log, the newest entry at the bottom.
"Simple" shows the results of the communications; "Detailed" also shows the detailed entries for support cases.
Entries written while the log is shown are added at once.</translation>
    </message>
</context>
</TS>
