<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English texts of the mode controllers: transfer notices, connection loss and the error boxes. -->
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="7028">
        <source>切断されました。</source>
        <translation>Disconnected.</translation>
    </message>
    <message id="9029">
        <source>ファイル送信を開始します %1 %2</source>
        <translation>Starting to send files %1 %2</translation>
    </message>
    <message id="9030">
        <source>ファイル受信を開始します %1 %2</source>
        <translation>Starting to receive files %1 %2</translation>
    </message>
    <message id="9031">
        <source>送受信したファイルを保存中です %1 %2</source>
        <translation>Saving transferred files %1 %2</translation>
    </message>
    <message id="9033">
        <source>ファイルの送受信に失敗しました %1 %2</source>
        <translation>File transfer failed %1 %2</translation>
    </message>
    <message id="9035">
        <source>端末が接続されました %1</source>
        <translation>Terminal connected %1</translation>
    </message>
    <message id="9101">
        <source>待ち受け終了後のイベントなので破棄</source>
        <translation>Event after listening ended, discarded</translation>
    </message>
    <message id="9105">
        <source>送信したファイルを保存中です %1 %2</source>
        <translation>Saving sent files %1 %2</translation>
    </message>
    <message id="9106">
        <source>ファイルの送信が完了しました %1 %2</source>
        <translation>Files sent %1 %2</translation>
    </message>
    <message id="9107">
        <source>ファイルの送信に失敗しました %1 %2</source>
        <translation>Sending files failed %1 %2</translation>
    </message>
    <message id="9108">
        <source>受信したファイルを保存中です %1 %2</source>
        <translation>Saving received files %1 %2</translation>
    </message>
    <message id="9109">
        <source>ファイルの受信が完了しました %1 %2</source>
        <translation>Files received %1 %2</translation>
    </message>
    <message id="9110">
        <source>ファイルの受信に失敗しました %1 %2</source>
        <translation>Receiving files failed %1 %2</translation>
    </message>
    <message id="9301">
        <source>ポートをオープンできませんでした。</source>
        <translation>Could not open the port.</translation>
    </message>
    <message id="9302">
        <source>指定された端末が見つかりませんでした。</source>
        <translation>The specified terminal was not found.</translation>
    </message>
    <message id="9303">
        <source>端末から接続を拒否されました。</source>
        <translation>The terminal refused the connection.</translation>
    </message>
    <message id="9304">
        <source>切断されました。</source>
        <translation>Disconnected.</translation>
    </message>
    <message id="9305">
        <source>端末からの応答がありませんでした｡</source>
        <translation>No response from the terminal.</translation>
    </message>
    <message id="9306">
        <source>通信経路がダウンしました｡</source>
        <translation>The communication line is down.</translation>
    </message>
    <message id="9307">
        <source>ドライブの空き容量が不足しています。</source>
        <translation>Not enough free space on the drive.</translation>
    </message>
    <message id="9308">
        <source>送受信で指定したファイルが見つかりませんでした。</source>
        <translation>The file to transfer was not found.</translation>
    </message>
    <message id="9309">
        <source>処理が完了しませんでした。</source>
        <translation>The operation did not complete.</translation>
    </message>
    <message id="9310">
        <source>初期化されていません。不正なハンドルです。</source>
        <translation>Not initialized. Invalid handle.</translation>
    </message>
    <message id="9311">
        <source>通信が確立していません。</source>
        <translation>No connection has been established.</translation>
    </message>
    <message id="9313">
        <source>エラーが発生しました。(%1)</source>
        <translation>An error occurred. (%1)</translation>
    </message>
</context>
</TS>
