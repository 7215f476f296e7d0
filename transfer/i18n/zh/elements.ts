<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Simplified Chinese texts of the common screen elements: faces, point sizes, titles. -->
<TS version="2.1" language="zh_CN" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="121">
        <source>ＭＳ Ｐゴシック</source>
        <translation>WenQuanYi Micro Hei</translation>
    </message>
    <message id="122">
        <source>ＭＳ ゴシック</source>
        <translation>WenQuanYi Micro Hei Mono</translation>
    </message>
    <message id="1300">
        <source>9</source>
        <translation>9</translation>
    </message>
    <message id="1301">
        <source>16</source>
        <translation>16</translation>
    </message>
    <message id="1302">
        <source>12</source>
        <translation>12</translation>
    </message>
    <message id="1303">
        <source>11</source>
        <translation>11</translation>
    </message>
    <message id="1304">
        <source>16</source>
        <translation>16</translation>
    </message>
    <message id="57344">
        <source>HX-Rシリーズ データ転送ソフト</source>
        <translation>HX-R系列 数据传送软件</translation>
    </message>
    <message id="61268">
        <source>フォルダを選択してください</source>
        <translation>请选择文件夹</translation>
    </message>
    <message id="63090">
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message id="63091">
        <source>キャンセル</source>
        <translation>取消</translation>
    </message>
    <message id="63092">
        <source>はい(&amp;Y)</source>
        <translation>是(&amp;Y)</translation>
    </message>
    <message id="63093">
        <source>いいえ(&amp;N)</source>
        <translation>否(&amp;N)</translation>
    </message>
</context>
</TS>
