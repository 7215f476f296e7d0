<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English texts of the application shell: the launcher, the main window and its notification-area icon. -->
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="105">
        <source>HX-Rシリーズ データ転送ソフト</source>
        <translation>HX-R Series Data Transfer Software</translation>
    </message>
    <message id="106">
        <source>タスクトレイ常駐に失敗しました。通常の最小化を行います。</source>
        <translation>The program could not be placed in the notification area. The window is minimised normally.</translation>
    </message>
    <message id="63010">
        <source>トップへ</source>
        <translation>Top</translation>
    </message>
    <message id="D130.1000">
        <source>待ち受け</source>
        <translation>Listen</translation>
    </message>
    <message id="D130.1003">
        <source>システム設定</source>
        <translation>System settings</translation>
    </message>
    <message id="D130.1009">
        <source>現在の状況</source>
        <translation>Current status</translation>
    </message>
    <message id="D130.1011">
        <source>手動通信</source>
        <translation>Manual
transfer</translation>
    </message>
    <message id="D130.1014">
        <source>終了</source>
        <translation>Exit</translation>
    </message>
    <message id="M190.32782">
        <source>元のサイズに戻す(&amp;R)</source>
        <translation>&amp;Restore</translation>
    </message>
    <message id="M190.32783">
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
</TS>
