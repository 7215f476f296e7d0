<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English texts of the common screen elements: faces, point sizes, titles. -->
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="121">
        <source>ＭＳ Ｐゴシック</source>
        <translation>DejaVu Sans</translation>
    </message>
    <message id="122">
        <source>ＭＳ ゴシック</source>
        <translation>DejaVu Sans Mono</translation>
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
        <translation>HX-R Series Data Transfer Software</translation>
    </message>
    <message id="61268">
        <source>フォルダを選択してください</source>
        <translation>Select a folder</translation>
    </message>
    <message id="63090">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="63091">
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message id="63092">
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message id="63093">
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
</context>
</TS>
