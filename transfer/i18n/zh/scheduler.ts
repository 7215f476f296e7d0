<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Simplified Chinese texts of the scheduler: skipped runs and the next run time. -->
<TS version="2.1" language="zh_CN" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="9069">
        <source>自動通信開始を見送りました 設定[%d] 理由[%s]</source>
        <translation>已放弃启动自动通信 设置[%d] 原因[%s]</translation>
    </message>
    <message id="9074">
        <source>設定[%d]の次回データ転送日時 %s</source>
        <translation>设置[%d]的下次数据传送时间 %s</translation>
    </message>
    <message id="9075">
        <source>%Y年%#m月%#d日 %#H時%M分</source>
        <translation>%Y年%#m月%#d日 %#H时%M分</translation>
    </message>
    <message id="9094">
        <source>待ち受け中</source>
        <translation>正在监听</translation>
    </message>
    <message id="9095">
        <source>設定中</source>
        <translation>正在设置</translation>
    </message>
    <message id="9096">
        <source>指定時刻経過</source>
        <translation>已过指定时间</translation>
    </message>
    <message id="9117">
        <source>手動中</source>
        <translation>正在手动通信</translation>
    </message>
</context>
</TS>
