<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Simplified Chinese texts of the application core: start-up and data folder. -->
<TS version="2.1" language="zh_CN" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="120">
        <source>\VELDANE\HX\HX-RPA1_RPB1\DataTransferSoftware\</source>
        <translation>\VELDANE\HX\HX-RPA1_RPB1\DataTransferSoftware\</translation>
    </message>
    <message id="7008">
        <source>初期化に失敗しました。</source>
        <translation>初始化失败。</translation>
    </message>
</context>
</TS>
