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
    <message id="63011">
        <source>自動通信設定1</source>
        <translation>自动通信设置1</translation>
    </message>
    <message id="63012">
        <source>自動通信設定2</source>
        <translation>自动通信设置2</translation>
    </message>
    <message id="63013">
        <source>通信ログ</source>
        <translation>通信日志</translation>
    </message>
    <message id="63014">
        <source>自動通信設定1画面へ移動（%1）</source>
        <translation>转到自动通信设置1界面（%1）</translation>
    </message>
    <message id="63015">
        <source>自動通信設定2画面へ移動（%1）</source>
        <translation>转到自动通信设置2界面（%1）</translation>
    </message>
    <message id="63016">
        <source>通信ログ画面へ移動（%1）</source>
        <translation>转到通信日志界面（%1）</translation>
    </message>
    <message id="63017">
        <source>トップ画面のメニュー</source>
        <translation>首页菜单</translation>
    </message>
    <message id="63018">
        <source>ショートカットキー</source>
        <translation>快捷键</translation>
    </message>
    <message id="63019">
        <source>タスクトレイのメニュー</source>
        <translation>任务栏通知区域菜单</translation>
    </message>
    <message id="63020">
        <source>コマンドライン</source>
        <translation>命令行</translation>
    </message>
    <message id="63021">
        <source>別の起動からの要求</source>
        <translation>来自另一次启动的请求</translation>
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
