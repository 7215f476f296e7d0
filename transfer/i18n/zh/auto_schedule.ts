<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Simplified Chinese texts of the automatic screens' start-time page. -->
<TS version="2.1" language="zh_CN" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="7006">
        <source>曜日を指定してください。</source>
        <translation>请指定星期。</translation>
    </message>
    <message id="8200">
        <source>%Y年%#m月%#d日から開始</source>
        <translation>从%Y年%#m月%#d日开始</translation>
    </message>
    <message id="D136.1117">
        <source>指定時間に起動する</source>
        <translation>在指定时间启动</translation>
    </message>
    <message id="D136.1082">
        <source>毎日</source>
        <translation>每天</translation>
    </message>
    <message id="D136.1083">
        <source>間隔</source>
        <translation>间隔</translation>
    </message>
    <message id="D136.1088">
        <source>日おき</source>
        <translation>天（两次运行之间空出的天数）</translation>
    </message>
    <message id="D136.1084">
        <source>毎週</source>
        <translation>每周</translation>
    </message>
    <message id="D136.1090">
        <source>曜日</source>
        <translation>星期</translation>
    </message>
    <message id="D136.1091">
        <source>日</source>
        <translation>日</translation>
    </message>
    <message id="D136.1092">
        <source>月</source>
        <translation>一</translation>
    </message>
    <message id="D136.1093">
        <source>火</source>
        <translation>二</translation>
    </message>
    <message id="D136.1094">
        <source>水</source>
        <translation>三</translation>
    </message>
    <message id="D136.1095">
        <source>木</source>
        <translation>四</translation>
    </message>
    <message id="D136.1096">
        <source>金</source>
        <translation>五</translation>
    </message>
    <message id="D136.1097">
        <source>土</source>
        <translation>六</translation>
    </message>
    <message id="D136.1085">
        <source>毎月</source>
        <translation>每月</translation>
    </message>
    <message id="D136.1100">
        <source>日</source>
        <translation>日</translation>
    </message>
    <message id="D136.1081">
        <source>開始時刻</source>
        <translation>开始时间</translation>
    </message>
    <message id="D136.1103">
        <source>時</source>
        <translation>时</translation>
    </message>
    <message id="D136.1106">
        <source>分</source>
        <translation>分</translation>
    </message>
    <message id="D136.1107">
        <source>外部のアプリケーションからの起動を受け付ける</source>
        <translation>接受外部应用程序的启动请求</translation>
    </message>
    <message id="D136.1108">
        <source>ポート番号</source>
        <translation>端口号</translation>
    </message>
</context>
</TS>
