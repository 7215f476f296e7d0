<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Built-in Japanese texts of the communication log view. -->
<TS version="2.1" language="ja_JP">
<context>
    <name></name>
    <message id="D177.1179">
        <source>簡易</source>
        <translation>簡易</translation>
    </message>
    <message id="D177.1180">
        <source>詳細</source>
        <translation>詳細</translation>
    </message>
    <message id="D177.1050">
        <source>トップへ</source>
        <translation>トップへ</translation>
    </message>
    <message id="D177.1042">
        <source>説明</source>
        <translation>説明</translation>
    </message>
    <message id="9800">
        <source>日付</source>
        <translation>日付</translation>
    </message>
    <message id="9801">
        <source>時刻</source>
        <translation>時刻</translation>
    </message>
    <message id="9802">
        <source>端末ID</source>
        <translation>端末ID</translation>
    </message>
    <message id="9803">
        <source>通信内容</source>
        <translation>通信内容</translation>
    </message>
    <message id="4006">
        <source>通信の記録を新しいものが下になるように表示します。
「簡易」では通信の結果だけを、「詳細」ではサポートのための詳しい記録も表示します。
表示中に書かれた記録はすぐに追加されます。</source>
        <translation>通信の記録を新しいものが下になるように表示します。
「簡易」では通信の結果だけを、「詳細」ではサポートのための詳しい記録も表示します。
表示中に書かれた記録はすぐに追加されます。</translation>
    </message>
</context>
</TS>
