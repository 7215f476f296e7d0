<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English texts of the application program: command line, start-up and single instance. -->
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="104">
        <source>Windows ｿｹｯﾄの初期化に失敗しました。</source>
        <translation>Failed to initialize Windows Sockets.</translation>
    </message>
    <message id="107">
        <source>HX-Rシリーズ データ転送ソフトは既に起動しています。</source>
        <translation>HX-R Series Data Transfer Software is already running.</translation>
    </message>
    <message id="63022">
        <source>--screen の画面名が不正です: %1（auto1、auto2、log のいずれかを指定してください）</source>
        <translation>Unknown screen after --screen: %1 (use auto1, auto2 or log)</translation>
    </message>
    <message id="63023">
        <source>--screen の後に画面名（auto1、auto2、log）を指定してください。</source>
        <translation>A screen name (auto1, auto2 or log) must follow --screen.</translation>
    </message>
    <message id="63024">
        <source>-d と --screen は同時に指定できません。</source>
        <translation>-d and --screen cannot be used together.</translation>
    </message>
    <message id="63040">
        <source>使い方: HxrTransfer [--screen 画面 | -d | --help | --version]
  (引数なし)      画面を表示して起動します
  --screen 画面   画面を表示して起動し、その画面を開きます:
                 auto1 自動通信設定1、auto2 自動通信設定2、log 通信ログ
  -d             サービスモード（画面なし）で起動します
  --help         この説明を表示します
  --version      バージョンを表示します</source>
        <translation>Usage: HxrTransfer [--screen SCREEN | -d | --help | --version]
  (none)           start with the main window
  --screen SCREEN  start with the main window and open that screen:
                   auto1 automatic setting 1, auto2 automatic setting 2,
                   log communication log
  -d               start in service mode (no window)
  --help           show this text
  --version        show the versions</translation>
    </message>
    <message id="63041">
        <source>不明な引数です: %1</source>
        <translation>Unknown argument: %1</translation>
    </message>
    <message id="63042">
        <source>ディスプレイがありません。画面なしで起動するには -d を指定してください。</source>
        <translation>No display. Use -d to start without a window.</translation>
    </message>
    <message id="63043">
        <source>HX-Rシリーズ データ転送ソフトは既に起動しているため、サービスモードでは起動しません。</source>
        <translation>HX-R Series Data Transfer Software is already running; service mode does not start.</translation>
    </message>
    <message id="63044">
        <source>%1 バージョン %2
通信ライブラリ HxrLinkApi %3
Qt %4</source>
        <translation>%1 version %2
Communication library HxrLinkApi %3
Qt %4</translation>
    </message>
    <message id="63045">
        <source>データフォルダを作成できません: %1（%2）</source>
        <translation>Cannot create the data folder: %1 (%2)</translation>
    </message>
    <message id="63046">
        <source>画面のプログラムを起動できません: %1（%2）</source>
        <translation>Cannot start the window program: %1 (%2)</translation>
    </message>
    <message id="63047">
        <source>別の起動要求により、ウィンドウを元のサイズに戻しました。</source>
        <translation>The window was restored at the request of another start.</translation>
    </message>
</context>
</TS>
