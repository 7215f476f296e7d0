<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Built-in Japanese texts of the system settings screen and the detail settings dialog. -->
<TS version="2.1" language="ja_JP">
<context>
    <name></name>
    <message id="1306">
        <source>HX-Rシリーズ データ転送ソフト</source>
        <translation>HX-Rシリーズ データ転送ソフト</translation>
    </message>
    <message id="123">
        <source>Copyright (C) 2026 データ転送ソフト開発者一同</source>
        <translation>Copyright (C) 2026 データ転送ソフト開発者一同</translation>
    </message>
    <message id="124">
        <source>無断複写・転載を禁じます。</source>
        <translation>無断複写・転載を禁じます。</translation>
    </message>
    <message id="4003">
        <source>［登録］でUSB通信ユニットを探して登録します。登録したユニットは、すべての画面の接続先一覧に反映されます。
［詳細設定］では、通信時の時刻合わせ、通信状態の表示、起動と終了の動作、削除する前の確認を設定します。
自動通信の設定1・設定2の画面と通信ログの画面へは、起動画面の背景を右クリックして出るメニュー、起動画面での Ctrl+1（設定1）・Ctrl+2（設定2）・Ctrl+L（通信ログ）、タスクトレイのメニュー、またはコマンド「HxrTransfer --screen auto1|auto2|log」で進みます。</source>
        <translation>［登録］でUSB通信ユニットを探して登録します。登録したユニットは、すべての画面の接続先一覧に反映されます。
［詳細設定］では、通信時の時刻合わせ、通信状態の表示、起動と終了の動作、削除する前の確認を設定します。
自動通信の設定1・設定2の画面と通信ログの画面へは、起動画面の背景を右クリックして出るメニュー、起動画面での Ctrl+1（設定1）・Ctrl+2（設定2）・Ctrl+L（通信ログ）、タスクトレイのメニュー、またはコマンド「HxrTransfer --screen auto1|auto2|log」で進みます。</translation>
    </message>
    <message id="63360">
        <source>削除する前に確認する</source>
        <translation>削除する前に確認する</translation>
    </message>
    <message id="D131.1026">
        <source>USB通信ユニット</source>
        <translation>USB通信ユニット</translation>
    </message>
    <message id="D131.1051">
        <source>登録</source>
        <translation>登録</translation>
    </message>
    <message id="D131.1138">
        <source>詳細設定</source>
        <translation>詳細設定</translation>
    </message>
    <message id="D131.1044">
        <source>通信ログをポートに出力</source>
        <translation>通信ログをポートに出力</translation>
    </message>
    <message id="D131.1045">
        <source>ポート番号：</source>
        <translation>ポート番号：</translation>
    </message>
    <message id="D131.1050">
        <source>トップへ</source>
        <translation>トップへ</translation>
    </message>
    <message id="D131.1042">
        <source>説明</source>
        <translation>説明</translation>
    </message>
    <message id="D189">
        <source>詳細設定</source>
        <translation>詳細設定</translation>
    </message>
    <message id="D189.1135">
        <source>全体設定</source>
        <translation>全体設定</translation>
    </message>
    <message id="D189.1136">
        <source>待ち受け設定</source>
        <translation>待ち受け設定</translation>
    </message>
    <message id="D189.1016">
        <source>通信時に端末の時刻をPCに合わせる</source>
        <translation>通信時に端末の時刻をPCに合わせる</translation>
    </message>
    <message id="D189.1015">
        <source>通信状態をダイアログで表示する</source>
        <translation>通信状態をダイアログで表示する</translation>
    </message>
    <message id="D189.1126">
        <source>二重起動を防止する</source>
        <translation>二重起動を防止する</translation>
    </message>
    <message id="D189.1014">
        <source>最小化状態で起動する</source>
        <translation>最小化状態で起動する</translation>
    </message>
    <message id="D189.1125">
        <source>最小化時タスクトレイに常駐する</source>
        <translation>最小化時タスクトレイに常駐する</translation>
    </message>
    <message id="D189.1133">
        <source>待ち受け時に終了を禁止する</source>
        <translation>待ち受け時に終了を禁止する</translation>
    </message>
    <message id="D189.1124">
        <source>通信終了時、データ転送ソフトを終了する</source>
        <translation>通信終了時、データ転送ソフトを終了する</translation>
    </message>
    <message id="D189.3">
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message id="D189.2">
        <source>キャンセル</source>
        <translation>キャンセル</translation>
    </message>
</context>
</TS>
