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
    <message id="63011">
        <source>自動通信設定1</source>
        <translation>自動通信設定1</translation>
    </message>
    <message id="63012">
        <source>自動通信設定2</source>
        <translation>自動通信設定2</translation>
    </message>
    <message id="63013">
        <source>通信ログ</source>
        <translation>通信ログ</translation>
    </message>
    <message id="63014">
        <source>自動通信設定1画面へ移動（%1）</source>
        <translation>自動通信設定1画面へ移動（%1）</translation>
    </message>
    <message id="63015">
        <source>自動通信設定2画面へ移動（%1）</source>
        <translation>自動通信設定2画面へ移動（%1）</translation>
    </message>
    <message id="63016">
        <source>通信ログ画面へ移動（%1）</source>
        <translation>通信ログ画面へ移動（%1）</translation>
    </message>
    <message id="63017">
        <source>トップ画面のメニュー</source>
        <translation>トップ画面のメニュー</translation>
    </message>
    <message id="63018">
        <source>ショートカットキー</source>
        <translation>ショートカットキー</translation>
    </message>
    <message id="63019">
        <source>タスクトレイのメニュー</source>
        <translation>タスクトレイのメニュー</translation>
    </message>
    <message id="63020">
        <source>コマンドライン</source>
        <translation>コマンドライン</translation>
    </message>
    <message id="63021">
        <source>別の起動からの要求</source>
        <translation>別の起動からの要求</translation>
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
