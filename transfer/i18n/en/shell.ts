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
    <message id="63011">
        <source>自動通信設定1</source>
        <translation>Automatic setting 1</translation>
    </message>
    <message id="63012">
        <source>自動通信設定2</source>
        <translation>Automatic setting 2</translation>
    </message>
    <message id="63013">
        <source>通信ログ</source>
        <translation>Communication log</translation>
    </message>
    <message id="63014">
        <source>自動通信設定1画面へ移動（%1）</source>
        <translation>Went to automatic setting 1 (%1)</translation>
    </message>
    <message id="63015">
        <source>自動通信設定2画面へ移動（%1）</source>
        <translation>Went to automatic setting 2 (%1)</translation>
    </message>
    <message id="63016">
        <source>通信ログ画面へ移動（%1）</source>
        <translation>Went to the communication log (%1)</translation>
    </message>
    <message id="63017">
        <source>トップ画面のメニュー</source>
        <translation>launcher menu</translation>
    </message>
    <message id="63018">
        <source>ショートカットキー</source>
        <translation>shortcut key</translation>
    </message>
    <message id="63019">
        <source>タスクトレイのメニュー</source>
        <translation>notification-area menu</translation>
    </message>
    <message id="63020">
        <source>コマンドライン</source>
        <translation>command line</translation>
    </message>
    <message id="63021">
        <source>別の起動からの要求</source>
        <translation>request of another start</translation>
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
