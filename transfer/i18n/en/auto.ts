<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English texts of the automatic screens. -->
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="1200">
        <source>通信開始時刻の設定</source>
        <translation>Start time</translation>
    </message>
    <message id="1201">
        <source>接続先の設定</source>
        <translation>Destinations</translation>
    </message>
    <message id="1202">
        <source>通信内容の設定</source>
        <translation>Commands</translation>
    </message>
    <message id="4001">
        <source>設定を三つのタブで編集します。［通信開始時刻の設定］で起動する時刻と周期を、［接続先の設定］で接続する端末と送受信のフォルダを、［通信内容の設定］で順に行う処理を指定します。
設定は［保存］で保存され、［削除］で初期値に戻ります。［接続テスト］を押すと、この設定の処理をすぐに行います。</source>
        <translation>Edit the setting on the three tabs: when it runs (start time), which terminals it talks to and the send and receive folders (destinations), and what it does, in order (commands).
Save stores the setting and Delete returns it to its defaults. Connect test runs the setting at once.</translation>
    </message>
    <message id="D135.1005">
        <source>接続テスト</source>
        <translation>Connect test</translation>
    </message>
    <message id="D135.1008">
        <source>切断</source>
        <translation>Disconnect</translation>
    </message>
    <message id="D135.1048">
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message id="D135.1051">
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message id="D135.1050">
        <source>トップへ</source>
        <translation>Top</translation>
    </message>
    <message id="D135.1113">
        <source>繰り返して通信を行う(テストモード)</source>
        <translation>Repeat the run (test mode)</translation>
    </message>
    <message id="D135.1114">
        <source>次の接続までの間隔：</source>
        <translation>Pause before the next run:</translation>
    </message>
    <message id="D135.1042">
        <source>説明</source>
        <translation>Help</translation>
    </message>
</context>
</TS>
