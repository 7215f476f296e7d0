<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Built-in Japanese texts of the application program: command line, start-up and single instance. -->
<TS version="2.1" language="ja_JP">
<context>
    <name></name>
    <message id="104">
        <source>Windows ｿｹｯﾄの初期化に失敗しました。</source>
        <translation>Windows ｿｹｯﾄの初期化に失敗しました。</translation>
    </message>
    <message id="107">
        <source>HX-Rシリーズ データ転送ソフトは既に起動しています。</source>
        <translation>HX-Rシリーズ データ転送ソフトは既に起動しています。</translation>
    </message>
    <message id="63022">
        <source>--screen の画面名が不正です: %1（auto1、auto2、log のいずれかを指定してください）</source>
        <translation>--screen の画面名が不正です: %1（auto1、auto2、log のいずれかを指定してください）</translation>
    </message>
    <message id="63023">
        <source>--screen の後に画面名（auto1、auto2、log）を指定してください。</source>
        <translation>--screen の後に画面名（auto1、auto2、log）を指定してください。</translation>
    </message>
    <message id="63024">
        <source>-d と --screen は同時に指定できません。</source>
        <translation>-d と --screen は同時に指定できません。</translation>
    </message>
    <message id="63040">
        <source>使い方: HxrTransfer [--screen 画面 | -d | --help | --version]
  (引数なし)      画面を表示して起動します
  --screen 画面   画面を表示して起動し、その画面を開きます:
                 auto1 自動通信設定1、auto2 自動通信設定2、log 通信ログ
  -d             サービスモード（画面なし）で起動します
  --help         この説明を表示します
  --version      バージョンを表示します</source>
        <translation>使い方: HxrTransfer [--screen 画面 | -d | --help | --version]
  (引数なし)      画面を表示して起動します
  --screen 画面   画面を表示して起動し、その画面を開きます:
                 auto1 自動通信設定1、auto2 自動通信設定2、log 通信ログ
  -d             サービスモード（画面なし）で起動します
  --help         この説明を表示します
  --version      バージョンを表示します</translation>
    </message>
    <message id="63041">
        <source>不明な引数です: %1</source>
        <translation>不明な引数です: %1</translation>
    </message>
    <message id="63042">
        <source>ディスプレイがありません。画面なしで起動するには -d を指定してください。</source>
        <translation>ディスプレイがありません。画面なしで起動するには -d を指定してください。</translation>
    </message>
    <message id="63043">
        <source>HX-Rシリーズ データ転送ソフトは既に起動しているため、サービスモードでは起動しません。</source>
        <translation>HX-Rシリーズ データ転送ソフトは既に起動しているため、サービスモードでは起動しません。</translation>
    </message>
    <message id="63044">
        <source>%1 バージョン %2
通信ライブラリ HxrLinkApi %3
Qt %4</source>
        <translation>%1 バージョン %2
通信ライブラリ HxrLinkApi %3
Qt %4</translation>
    </message>
    <message id="63045">
        <source>データフォルダを作成できません: %1（%2）</source>
        <translation>データフォルダを作成できません: %1（%2）</translation>
    </message>
    <message id="63046">
        <source>画面のプログラムを起動できません: %1（%2）</source>
        <translation>画面のプログラムを起動できません: %1（%2）</translation>
    </message>
    <message id="63047">
        <source>別の起動要求により、ウィンドウを元のサイズに戻しました。</source>
        <translation>別の起動要求により、ウィンドウを元のサイズに戻しました。</translation>
    </message>
</context>
</TS>
