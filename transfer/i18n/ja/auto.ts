<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Built-in Japanese texts of the automatic screens. -->
<TS version="2.1" language="ja_JP">
<context>
    <name></name>
    <message id="1200">
        <source>通信開始時刻の設定</source>
        <translation>通信開始時刻の設定</translation>
    </message>
    <message id="1201">
        <source>接続先の設定</source>
        <translation>接続先の設定</translation>
    </message>
    <message id="1202">
        <source>通信内容の設定</source>
        <translation>通信内容の設定</translation>
    </message>
    <message id="4001">
        <source>設定を三つのタブで編集します。［通信開始時刻の設定］で起動する時刻と周期を、［接続先の設定］で接続する端末と送受信のフォルダを、［通信内容の設定］で順に行う処理を指定します。
設定は［保存］で保存され、［削除］で初期値に戻ります。［接続テスト］を押すと、この設定の処理をすぐに行います。</source>
        <translation>設定を三つのタブで編集します。［通信開始時刻の設定］で起動する時刻と周期を、［接続先の設定］で接続する端末と送受信のフォルダを、［通信内容の設定］で順に行う処理を指定します。
設定は［保存］で保存され、［削除］で初期値に戻ります。［接続テスト］を押すと、この設定の処理をすぐに行います。</translation>
    </message>
    <message id="D135.1005">
        <source>接続テスト</source>
        <translation>接続テスト</translation>
    </message>
    <message id="D135.1008">
        <source>切断</source>
        <translation>切断</translation>
    </message>
    <message id="D135.1048">
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message id="D135.1051">
        <source>削除</source>
        <translation>削除</translation>
    </message>
    <message id="D135.1050">
        <source>トップへ</source>
        <translation>トップへ</translation>
    </message>
    <message id="D135.1113">
        <source>繰り返して通信を行う(テストモード)</source>
        <translation>繰り返して通信を行う(テストモード)</translation>
    </message>
    <message id="D135.1114">
        <source>次の接続までの間隔：</source>
        <translation>次の接続までの間隔：</translation>
    </message>
    <message id="D135.1042">
        <source>説明</source>
        <translation>説明</translation>
    </message>
</context>
</TS>
