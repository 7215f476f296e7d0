<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English texts of the transfer workers: connections, listening, command lists, name look-ups. -->
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="115">
        <source>%1を%2に送信(ZIP圧縮)しました</source>
        <translation>Sent %1 to %2 (ZIP compressed)</translation>
    </message>
    <message id="116">
        <source>%1を受信(ZIP圧縮)しました</source>
        <translation>Received %1 (ZIP compressed)</translation>
    </message>
    <message id="117">
        <source>%1から%2の送信(ZIP圧縮)に失敗しました</source>
        <translation>Failed to send %1 to %2 (ZIP compressed)</translation>
    </message>
    <message id="118">
        <source>%1から%2の受信(ZIP圧縮)に失敗しました</source>
        <translation>Failed to receive %1 into %2 (ZIP compressed)</translation>
    </message>
    <message id="9000">
        <source>%1を%2に送信しました</source>
        <translation>Sent %1 to %2</translation>
    </message>
    <message id="9001">
        <source>%1を受信しました</source>
        <translation>Received %1</translation>
    </message>
    <message id="9002">
        <source>%1の名前を%2に変更しました</source>
        <translation>Renamed %1 to %2</translation>
    </message>
    <message id="9003">
        <source>%1を削除しました</source>
        <translation>Deleted %1</translation>
    </message>
    <message id="9004">
        <source>%1から%2の送信に失敗しました</source>
        <translation>Failed to send %1 to %2</translation>
    </message>
    <message id="9005">
        <source>%1から%2の受信に失敗しました</source>
        <translation>Failed to receive %1 into %2</translation>
    </message>
    <message id="9006">
        <source>%1の名前の変更に失敗しました</source>
        <translation>Failed to rename %1</translation>
    </message>
    <message id="9007">
        <source>%1の削除に失敗しました</source>
        <translation>Failed to delete %1</translation>
    </message>
    <message id="9009">
        <source>接続を開始しました %s %d</source>
        <translation>Connecting %s %d</translation>
    </message>
    <message id="9010">
        <source>接続を完了しました %1</source>
        <translation>Connected %1</translation>
    </message>
    <message id="9011">
        <source>切断を完了しました %1</source>
        <translation>Disconnected %1</translation>
    </message>
    <message id="9014">
        <source>HTハンドルの生成に失敗 %1</source>
        <translation>Failed to create the HT handle %1</translation>
    </message>
    <message id="9015">
        <source>接続に失敗しました %1</source>
        <translation>Connection failed %1</translation>
    </message>
    <message id="9016">
        <source>HTハンドルの破棄に失敗 %1</source>
        <translation>Failed to release the HT handle %1</translation>
    </message>
    <message id="9019">
        <source>HT情報取得 %s NAME:%s TYPE:%d NO:%d</source>
        <translation>HT info %s NAME:%s TYPE:%d NO:%d</translation>
    </message>
    <message id="9020">
        <source>HT情報取得に失敗 %1</source>
        <translation>Failed to get HT info %1</translation>
    </message>
    <message id="9021">
        <source>切断に失敗しました %1</source>
        <translation>Disconnect failed %1</translation>
    </message>
    <message id="9024">
        <source>待ち受けを開始しました %1</source>
        <translation>Listening started %1</translation>
    </message>
    <message id="9025">
        <source>待ち受けの開始に失敗しました %1</source>
        <translation>Failed to start listening %1</translation>
    </message>
    <message id="9026">
        <source>待ち受けを終了しました %1</source>
        <translation>Listening stopped %1</translation>
    </message>
    <message id="9027">
        <source>待ち受けの終了に失敗しました %1</source>
        <translation>Failed to stop listening %1</translation>
    </message>
    <message id="9037">
        <source>待ち受け終了 %s %d</source>
        <translation>Stopping listening %s %d</translation>
    </message>
    <message id="9039">
        <source>切断開始 %s %d</source>
        <translation>Disconnecting %s %d</translation>
    </message>
    <message id="9081">
        <source>[FIND] %1</source>
        <translation>[FIND] %1</translation>
    </message>
    <message id="9083">
        <source>[SEND] %1 - %2</source>
        <translation>[SEND] %1 - %2</translation>
    </message>
    <message id="9084">
        <source>[RECV] %1 - %2</source>
        <translation>[RECV] %1 - %2</translation>
    </message>
    <message id="9085">
        <source>[RENAME] %1→%2</source>
        <translation>[RENAME] %1→%2</translation>
    </message>
    <message id="9086">
        <source>[DEL] %1</source>
        <translation>[DEL] %1</translation>
    </message>
    <message id="9102">
        <source>通信エラーが発生したので指定時刻通信処理を中断します</source>
        <translation>Communication error: scheduled transfer stopped</translation>
    </message>
    <message id="9113">
        <source>相手側の接続待ちを強制終了しました</source>
        <translation>Stopped waiting for the peer to connect</translation>
    </message>
    <message id="9114">
        <source>再接続します %s IP:%s</source>
        <translation>Reconnecting %s IP:%s</translation>
    </message>
    <message id="9118">
        <source>端末名を検出しました %1</source>
        <translation>Terminal name found %1</translation>
    </message>
    <message id="9119">
        <source>端末名を検出できませんでした %1</source>
        <translation>Terminal name not found %1</translation>
    </message>
    <message id="9120">
        <source>待ち受け（パッシブモード）を開始しました %1</source>
        <translation>Listening started (passive mode) %1</translation>
    </message>
    <message id="9804">
        <source>待ち受け（パッシブモード）の開始に失敗しました %1</source>
        <translation>Failed to start listening (passive mode) %1</translation>
    </message>
</context>
</TS>
