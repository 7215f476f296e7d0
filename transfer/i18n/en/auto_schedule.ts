<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English texts of the automatic screens' start-time page. -->
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="7006">
        <source>曜日を指定してください。</source>
        <translation>Specify a day of the week.</translation>
    </message>
    <message id="8200">
        <source>%Y年%#m月%#d日から開始</source>
        <translation>Starting %Y-%#m-%#d</translation>
    </message>
    <message id="D136.1117">
        <source>指定時間に起動する</source>
        <translation>Start at the set time</translation>
    </message>
    <message id="D136.1082">
        <source>毎日</source>
        <translation>Every day</translation>
    </message>
    <message id="D136.1083">
        <source>間隔</source>
        <translation>With a gap of</translation>
    </message>
    <message id="D136.1088">
        <source>日おき</source>
        <translation>day(s) between runs</translation>
    </message>
    <message id="D136.1084">
        <source>毎週</source>
        <translation>Weekly</translation>
    </message>
    <message id="D136.1090">
        <source>曜日</source>
        <translation>Days of the week</translation>
    </message>
    <message id="D136.1091">
        <source>日</source>
        <translation>Sun</translation>
    </message>
    <message id="D136.1092">
        <source>月</source>
        <translation>Mon</translation>
    </message>
    <message id="D136.1093">
        <source>火</source>
        <translation>Tue</translation>
    </message>
    <message id="D136.1094">
        <source>水</source>
        <translation>Wed</translation>
    </message>
    <message id="D136.1095">
        <source>木</source>
        <translation>Thu</translation>
    </message>
    <message id="D136.1096">
        <source>金</source>
        <translation>Fri</translation>
    </message>
    <message id="D136.1097">
        <source>土</source>
        <translation>Sat</translation>
    </message>
    <message id="D136.1085">
        <source>毎月</source>
        <translation>Monthly on day</translation>
    </message>
    <message id="D136.1100">
        <source>日</source>
        <translation>of the month</translation>
    </message>
    <message id="D136.1081">
        <source>開始時刻</source>
        <translation>Start time</translation>
    </message>
    <message id="D136.1103">
        <source>時</source>
        <translation>h</translation>
    </message>
    <message id="D136.1106">
        <source>分</source>
        <translation>min</translation>
    </message>
    <message id="D136.1107">
        <source>外部のアプリケーションからの起動を受け付ける</source>
        <translation>Accept start requests from other applications</translation>
    </message>
    <message id="D136.1108">
        <source>ポート番号</source>
        <translation>Port</translation>
    </message>
</context>
</TS>
