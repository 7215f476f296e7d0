<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English texts of the scheduler: skipped runs and the next run time. -->
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="9069">
        <source>自動通信開始を見送りました 設定[%d] 理由[%s]</source>
        <translation>Automatic transfer not started, setting [%d], reason [%s]</translation>
    </message>
    <message id="9074">
        <source>設定[%d]の次回データ転送日時 %s</source>
        <translation>Setting [%d] next data transfer: %s</translation>
    </message>
    <message id="9075">
        <source>%Y年%#m月%#d日 %#H時%M分</source>
        <translation>%Y/%#m/%#d %#H:%M</translation>
    </message>
    <message id="9094">
        <source>待ち受け中</source>
        <translation>listening</translation>
    </message>
    <message id="9095">
        <source>設定中</source>
        <translation>settings open</translation>
    </message>
    <message id="9096">
        <source>指定時刻経過</source>
        <translation>scheduled time passed</translation>
    </message>
    <message id="9117">
        <source>手動中</source>
        <translation>manual transfer running</translation>
    </message>
</context>
</TS>
