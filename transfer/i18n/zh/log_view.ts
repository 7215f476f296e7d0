<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Simplified Chinese texts of the communication log view. -->
<TS version="2.1" language="zh_CN" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="D177.1179">
        <source>簡易</source>
        <translation>简易</translation>
    </message>
    <message id="D177.1180">
        <source>詳細</source>
        <translation>详细</translation>
    </message>
    <message id="D177.1050">
        <source>トップへ</source>
        <translation>返回首页</translation>
    </message>
    <message id="D177.1042">
        <source>説明</source>
        <translation>说明</translation>
    </message>
    <message id="9800">
        <source>日付</source>
        <translation>日期</translation>
    </message>
    <message id="9801">
        <source>時刻</source>
        <translation>时间</translation>
    </message>
    <message id="9802">
        <source>端末ID</source>
        <translation>终端ID</translation>
    </message>
    <message id="9803">
        <source>通信内容</source>
        <translation>通信内容</translation>
    </message>
    <message id="4006">
        <source>通信の記録を新しいものが下になるように表示します。
「簡易」では通信の結果だけを、「詳細」ではサポートのための詳しい記録も表示します。
表示中に書かれた記録はすぐに追加されます。</source>
        <translation>按时间顺序显示通信记录，最新的记录在最下方。
“简易”只显示通信结果，“详细”还显示用于技术支持的详细记录。
显示期间写入的记录会立即添加。</translation>
    </message>
</context>
</TS>
