<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Built-in Japanese texts of the application shell: the launcher, the main window and its notification-area icon. -->
<TS version="2.1" language="ja_JP">
<context>
    <name></name>
    <message id="105">
        <source>HX-Rシリーズ データ転送ソフト</source>
        <translation>HX-Rシリーズ データ転送ソフト</translation>
    </message>
    <message id="106">
        <source>タスクトレイ常駐に失敗しました。通常の最小化を行います。</source>
        <translation>タスクトレイ常駐に失敗しました。通常の最小化を行います。</translation>
    </message>
    <message id="63010">
        <source>トップへ</source>
        <translation>トップへ</translation>
    </message>
    <message id="D130.1000">
        <source>待ち受け</source>
        <translation>待ち受け</translation>
    </message>
    <message id="D130.1003">
        <source>システム設定</source>
        <translation>システム設定</translation>
    </message>
    <message id="D130.1009">
        <source>現在の状況</source>
        <translation>現在の状況</translation>
    </message>
    <message id="D130.1011">
        <source>手動通信</source>
        <translation>手動通信</translation>
    </message>
    <message id="D130.1014">
        <source>終了</source>
        <translation>終了</translation>
    </message>
    <message id="M190.32782">
        <source>元のサイズに戻す(&amp;R)</source>
        <translation>元のサイズに戻す(&amp;R)</translation>
    </message>
    <message id="M190.32783">
        <source>終了(&amp;X)</source>
        <translation>終了(&amp;X)</translation>
    </message>
</context>
</TS>
