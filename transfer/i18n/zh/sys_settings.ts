<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Chinese texts of the system settings screen and the detail settings dialog. -->
<TS version="2.1" language="zh_CN" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="1306">
        <source>HX-Rシリーズ データ転送ソフト</source>
        <translation>HX-R系列 数据传输软件</translation>
    </message>
    <message id="123">
        <source>Copyright (C) 2026 データ転送ソフト開発者一同</source>
        <translation>Copyright (C) 2026 数据传输软件开发者</translation>
    </message>
    <message id="124">
        <source>無断複写・転載を禁じます。</source>
        <translation>保留所有权利。</translation>
    </message>
    <message id="4003">
        <source>［登録］でUSB通信ユニットを探して登録します。登録したユニットは、すべての画面の接続先一覧に反映されます。
［詳細設定］では、通信時の時刻合わせ、通信状態の表示、起動と終了の動作、削除する前の確認を設定します。
自動通信の設定1・設定2の画面と通信ログの画面へは、起動画面の背景を右クリックして出るメニュー、起動画面での Ctrl+1（設定1）・Ctrl+2（設定2）・Ctrl+L（通信ログ）、タスクトレイのメニュー、またはコマンド「HxrTransfer --screen auto1|auto2|log」で進みます。</source>
        <translation>点击［注册］查找并注册USB通信单元。注册的单元会反映到所有画面的连接目标列表中。
在［详细设置］中设置通信时的时间同步、通信状态的显示、启动和退出时的动作以及删除前的确认。
自动通信设置1、设置2的画面和通信日志画面可通过以下方式打开：右击启动画面的背景弹出的菜单；在启动画面按 Ctrl+1（设置1）、Ctrl+2（设置2）、Ctrl+L（通信日志）；通知区域图标的菜单；或命令“HxrTransfer --screen auto1|auto2|log”。</translation>
    </message>
    <message id="63360">
        <source>削除する前に確認する</source>
        <translation>删除前进行确认</translation>
    </message>
    <message id="D131.1026">
        <source>USB通信ユニット</source>
        <translation>USB通信单元</translation>
    </message>
    <message id="D131.1051">
        <source>登録</source>
        <translation>注册</translation>
    </message>
    <message id="D131.1138">
        <source>詳細設定</source>
        <translation>详细设置</translation>
    </message>
    <message id="D131.1044">
        <source>通信ログをポートに出力</source>
        <translation>将通信日志输出到端口</translation>
    </message>
    <message id="D131.1045">
        <source>ポート番号：</source>
        <translation>端口号：</translation>
    </message>
    <message id="D131.1050">
        <source>トップへ</source>
        <translation>返回首页</translation>
    </message>
    <message id="D131.1042">
        <source>説明</source>
        <translation>说明</translation>
    </message>
    <message id="D189">
        <source>詳細設定</source>
        <translation>详细设置</translation>
    </message>
    <message id="D189.1135">
        <source>全体設定</source>
        <translation>全局设置</translation>
    </message>
    <message id="D189.1136">
        <source>待ち受け設定</source>
        <translation>待机设置</translation>
    </message>
    <message id="D189.1016">
        <source>通信時に端末の時刻をPCに合わせる</source>
        <translation>通信时将终端时间与PC同步</translation>
    </message>
    <message id="D189.1015">
        <source>通信状態をダイアログで表示する</source>
        <translation>用对话框显示通信状态</translation>
    </message>
    <message id="D189.1126">
        <source>二重起動を防止する</source>
        <translation>防止重复启动</translation>
    </message>
    <message id="D189.1014">
        <source>最小化状態で起動する</source>
        <translation>以最小化状态启动</translation>
    </message>
    <message id="D189.1125">
        <source>最小化時タスクトレイに常駐する</source>
        <translation>最小化时驻留在通知区域</translation>
    </message>
    <message id="D189.1133">
        <source>待ち受け時に終了を禁止する</source>
        <translation>待机时禁止退出</translation>
    </message>
    <message id="D189.1124">
        <source>通信終了時、データ転送ソフトを終了する</source>
        <translation>通信结束时退出数据传输软件</translation>
    </message>
    <message id="D189.3">
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message id="D189.2">
        <source>キャンセル</source>
        <translation>取消</translation>
    </message>
</context>
</TS>
