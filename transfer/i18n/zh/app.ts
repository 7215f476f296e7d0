<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Chinese texts of the application program: command line, start-up and single instance. -->
<TS version="2.1" language="zh_CN" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="104">
        <source>Windows ｿｹｯﾄの初期化に失敗しました。</source>
        <translation>Windows 套接字初始化失败。</translation>
    </message>
    <message id="107">
        <source>HX-Rシリーズ データ転送ソフトは既に起動しています。</source>
        <translation>HX-R系列 数据传送软件已经在运行。</translation>
    </message>
    <message id="63022">
        <source>--screen の画面名が不正です: %1（auto1、auto2、log のいずれかを指定してください）</source>
        <translation>--screen 的界面名无效: %1（请指定 auto1、auto2 或 log）</translation>
    </message>
    <message id="63023">
        <source>--screen の後に画面名（auto1、auto2、log）を指定してください。</source>
        <translation>请在 --screen 之后指定界面名（auto1、auto2 或 log）。</translation>
    </message>
    <message id="63024">
        <source>-d と --screen は同時に指定できません。</source>
        <translation>-d 和 --screen 不能同时指定。</translation>
    </message>
    <message id="63040">
        <source>使い方: HxrTransfer [--screen 画面 | -d | --help | --version]
  (引数なし)      画面を表示して起動します
  --screen 画面   画面を表示して起動し、その画面を開きます:
                 auto1 自動通信設定1、auto2 自動通信設定2、log 通信ログ
  -d             サービスモード（画面なし）で起動します
  --help         この説明を表示します
  --version      バージョンを表示します</source>
        <translation>用法: HxrTransfer [--screen 界面 | -d | --help | --version]
  (无参数)        显示窗口并启动
  --screen 界面   显示窗口并启动，然后打开该界面:
                 auto1 自动通信设置1，auto2 自动通信设置2，log 通信日志
  -d             以服务模式（无窗口）启动
  --help         显示本说明
  --version      显示版本</translation>
    </message>
    <message id="63041">
        <source>不明な引数です: %1</source>
        <translation>未知的参数: %1</translation>
    </message>
    <message id="63042">
        <source>ディスプレイがありません。画面なしで起動するには -d を指定してください。</source>
        <translation>没有显示器。要在无窗口状态下启动，请指定 -d。</translation>
    </message>
    <message id="63043">
        <source>HX-Rシリーズ データ転送ソフトは既に起動しているため、サービスモードでは起動しません。</source>
        <translation>HX-R系列 数据传送软件已经在运行，因此不以服务模式启动。</translation>
    </message>
    <message id="63044">
        <source>%1 バージョン %2
通信ライブラリ HxrLinkApi %3
Qt %4</source>
        <translation>%1 版本 %2
通信库 HxrLinkApi %3
Qt %4</translation>
    </message>
    <message id="63045">
        <source>データフォルダを作成できません: %1（%2）</source>
        <translation>无法创建数据文件夹: %1（%2）</translation>
    </message>
    <message id="63046">
        <source>画面のプログラムを起動できません: %1（%2）</source>
        <translation>无法启动窗口程序: %1（%2）</translation>
    </message>
    <message id="63047">
        <source>別の起動要求により、ウィンドウを元のサイズに戻しました。</source>
        <translation>由于另一个启动请求，窗口已恢复。</translation>
    </message>
</context>
</TS>
