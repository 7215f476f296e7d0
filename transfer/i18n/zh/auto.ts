<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Simplified Chinese texts of the automatic screens. -->
<TS version="2.1" language="zh_CN" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="1200">
        <source>通信開始時刻の設定</source>
        <translation>通信开始时间设置</translation>
    </message>
    <message id="1201">
        <source>接続先の設定</source>
        <translation>连接目标设置</translation>
    </message>
    <message id="1202">
        <source>通信内容の設定</source>
        <translation>通信内容设置</translation>
    </message>
    <message id="4001">
        <source>設定を三つのタブで編集します。［通信開始時刻の設定］で起動する時刻と周期を、［接続先の設定］で接続する端末と送受信のフォルダを、［通信内容の設定］で順に行う処理を指定します。
設定は［保存］で保存され、［削除］で初期値に戻ります。［接続テスト］を押すと、この設定の処理をすぐに行います。</source>
        <translation>在三个选项卡中编辑设置。在［通信开始时间设置］中指定启动的时间和周期，在［连接目标设置］中指定要连接的终端和收发文件夹，在［通信内容设置］中指定依次执行的处理。
按［保存］保存设置，按［删除］恢复初始值。按［连接测试］立即执行此设置的处理。</translation>
    </message>
    <message id="D135.1005">
        <source>接続テスト</source>
        <translation>连接测试</translation>
    </message>
    <message id="D135.1008">
        <source>切断</source>
        <translation>断开</translation>
    </message>
    <message id="D135.1048">
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message id="D135.1051">
        <source>削除</source>
        <translation>删除</translation>
    </message>
    <message id="D135.1050">
        <source>トップへ</source>
        <translation>返回首页</translation>
    </message>
    <message id="D135.1113">
        <source>繰り返して通信を行う(テストモード)</source>
        <translation>重复通信(测试模式)</translation>
    </message>
    <message id="D135.1114">
        <source>次の接続までの間隔：</source>
        <translation>到下次连接的间隔：</translation>
    </message>
    <message id="D135.1042">
        <source>説明</source>
        <translation>说明</translation>
    </message>
</context>
</TS>
