<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Chinese texts of the application shell: the launcher, the main window and its notification-area icon. -->
<TS version="2.1" language="zh_CN" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="105">
        <source>HX-Rシリーズ データ転送ソフト</source>
        <translation>HX-R系列 数据传送软件</translation>
    </message>
    <message id="106">
        <source>タスクトレイ常駐に失敗しました。通常の最小化を行います。</source>
        <translation>无法驻留在任务栏通知区域。将进行普通的最小化。</translation>
    </message>
    <message id="63010">
        <source>トップへ</source>
        <translation>返回首页</translation>
    </message>
    <message id="D130.1000">
        <source>待ち受け</source>
        <translation>等待连接</translation>
    </message>
    <message id="D130.1003">
        <source>システム設定</source>
        <translation>系统设置</translation>
    </message>
    <message id="D130.1009">
        <source>現在の状況</source>
        <translation>当前状态</translation>
    </message>
    <message id="D130.1011">
        <source>手動通信</source>
        <translation>手动通信</translation>
    </message>
    <message id="D130.1014">
        <source>終了</source>
        <translation>退出</translation>
    </message>
    <message id="M190.32782">
        <source>元のサイズに戻す(&amp;R)</source>
        <translation>还原(&amp;R)</translation>
    </message>
    <message id="M190.32783">
        <source>終了(&amp;X)</source>
        <translation>退出(&amp;X)</translation>
    </message>
</context>
</TS>
