<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Built-in Japanese texts of the automatic screens' start-time page. -->
<TS version="2.1" language="ja_JP">
<context>
    <name></name>
    <message id="7006">
        <source>曜日を指定してください。</source>
        <translation>曜日を指定してください。</translation>
    </message>
    <message id="8200">
        <source>%Y年%#m月%#d日から開始</source>
        <translation>%Y年%#m月%#d日から開始</translation>
    </message>
    <message id="D136.1117">
        <source>指定時間に起動する</source>
        <translation>指定時間に起動する</translation>
    </message>
    <message id="D136.1082">
        <source>毎日</source>
        <translation>毎日</translation>
    </message>
    <message id="D136.1083">
        <source>間隔</source>
        <translation>間隔</translation>
    </message>
    <message id="D136.1088">
        <source>日おき</source>
        <translation>日おき</translation>
    </message>
    <message id="D136.1084">
        <source>毎週</source>
        <translation>毎週</translation>
    </message>
    <message id="D136.1090">
        <source>曜日</source>
        <translation>曜日</translation>
    </message>
    <message id="D136.1091">
        <source>日</source>
        <translation>日</translation>
    </message>
    <message id="D136.1092">
        <source>月</source>
        <translation>月</translation>
    </message>
    <message id="D136.1093">
        <source>火</source>
        <translation>火</translation>
    </message>
    <message id="D136.1094">
        <source>水</source>
        <translation>水</translation>
    </message>
    <message id="D136.1095">
        <source>木</source>
        <translation>木</translation>
    </message>
    <message id="D136.1096">
        <source>金</source>
        <translation>金</translation>
    </message>
    <message id="D136.1097">
        <source>土</source>
        <translation>土</translation>
    </message>
    <message id="D136.1085">
        <source>毎月</source>
        <translation>毎月</translation>
    </message>
    <message id="D136.1100">
        <source>日</source>
        <translation>日</translation>
    </message>
    <message id="D136.1081">
        <source>開始時刻</source>
        <translation>開始時刻</translation>
    </message>
    <message id="D136.1103">
        <source>時</source>
        <translation>時</translation>
    </message>
    <message id="D136.1106">
        <source>分</source>
        <translation>分</translation>
    </message>
    <message id="D136.1107">
        <source>外部のアプリケーションからの起動を受け付ける</source>
        <translation>外部のアプリケーションからの起動を受け付ける</translation>
    </message>
    <message id="D136.1108">
        <source>ポート番号</source>
        <translation>ポート番号</translation>
    </message>
</context>
</TS>
