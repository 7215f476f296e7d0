<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English texts of the system settings screen and the detail settings dialog. -->
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="1306">
        <source>HX-Rシリーズ データ転送ソフト</source>
        <translation>HX-R Series Data Transfer Software</translation>
    </message>
    <message id="123">
        <source>Copyright (C) 2026 データ転送ソフト開発者一同</source>
        <translation>Copyright (C) 2026 the developers of the data transfer software</translation>
    </message>
    <message id="124">
        <source>無断複写・転載を禁じます。</source>
        <translation>All rights reserved.</translation>
    </message>
    <message id="4003">
        <source>［登録］でUSB通信ユニットを探して登録します。登録したユニットは、すべての画面の接続先一覧に反映されます。
［詳細設定］では、通信時の時刻合わせ、通信状態の表示、起動と終了の動作、削除する前の確認を設定します。
自動通信の設定1・設定2の画面と通信ログの画面へは、起動画面の背景を右クリックして出るメニュー、起動画面での Ctrl+1（設定1）・Ctrl+2（設定2）・Ctrl+L（通信ログ）、タスクトレイのメニュー、またはコマンド「HxrTransfer --screen auto1|auto2|log」で進みます。</source>
        <translation>Register searches for USB communication units and registers them; the registered units appear in the destination lists of every screen.
Detail settings sets the terminal clock adjustment, the communication state window, how the program starts and ends, and the question before deleting.
The screens of automatic settings 1 and 2 and the communication log open from the menu of a right-click on the start screen's background, with Ctrl+1 (setting 1), Ctrl+2 (setting 2) or Ctrl+L (log) on the start screen, from the notification area icon's menu, or with the command "HxrTransfer --screen auto1|auto2|log".</translation>
    </message>
    <message id="63360">
        <source>削除する前に確認する</source>
        <translation>Confirm before deleting</translation>
    </message>
    <message id="D131.1026">
        <source>USB通信ユニット</source>
        <translation>USB communication units</translation>
    </message>
    <message id="D131.1051">
        <source>登録</source>
        <translation>Register</translation>
    </message>
    <message id="D131.1138">
        <source>詳細設定</source>
        <translation>Details</translation>
    </message>
    <message id="D131.1044">
        <source>通信ログをポートに出力</source>
        <translation>Send the communication log to a port</translation>
    </message>
    <message id="D131.1045">
        <source>ポート番号：</source>
        <translation>Port:</translation>
    </message>
    <message id="D131.1050">
        <source>トップへ</source>
        <translation>Top</translation>
    </message>
    <message id="D131.1042">
        <source>説明</source>
        <translation>Help</translation>
    </message>
    <message id="D189">
        <source>詳細設定</source>
        <translation>Detail settings</translation>
    </message>
    <message id="D189.1135">
        <source>全体設定</source>
        <translation>General</translation>
    </message>
    <message id="D189.1136">
        <source>待ち受け設定</source>
        <translation>Listening</translation>
    </message>
    <message id="D189.1016">
        <source>通信時に端末の時刻をPCに合わせる</source>
        <translation>Set the terminal's clock from the PC when communicating</translation>
    </message>
    <message id="D189.1015">
        <source>通信状態をダイアログで表示する</source>
        <translation>Show the communication state in a window</translation>
    </message>
    <message id="D189.1126">
        <source>二重起動を防止する</source>
        <translation>Refuse a second instance</translation>
    </message>
    <message id="D189.1014">
        <source>最小化状態で起動する</source>
        <translation>Start minimised</translation>
    </message>
    <message id="D189.1125">
        <source>最小化時タスクトレイに常駐する</source>
        <translation>Stay in the notification area when minimised</translation>
    </message>
    <message id="D189.1133">
        <source>待ち受け時に終了を禁止する</source>
        <translation>Prohibit closing while listening</translation>
    </message>
    <message id="D189.1124">
        <source>通信終了時、データ転送ソフトを終了する</source>
        <translation>Quit the program when a communication has ended</translation>
    </message>
    <message id="D189.3">
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message id="D189.2">
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
