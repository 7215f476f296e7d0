<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Simplified Chinese texts of the transfer workers: connections, listening, command lists, name look-ups. -->
<TS version="2.1" language="zh_CN" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="115">
        <source>%1を%2に送信(ZIP圧縮)しました</source>
        <translation>已将%1发送到%2(ZIP压缩)</translation>
    </message>
    <message id="116">
        <source>%1を受信(ZIP圧縮)しました</source>
        <translation>已接收%1(ZIP压缩)</translation>
    </message>
    <message id="117">
        <source>%1から%2の送信(ZIP圧縮)に失敗しました</source>
        <translation>%1发送到%2失败(ZIP压缩)</translation>
    </message>
    <message id="118">
        <source>%1から%2の受信(ZIP圧縮)に失敗しました</source>
        <translation>%1接收到%2失败(ZIP压缩)</translation>
    </message>
    <message id="9000">
        <source>%1を%2に送信しました</source>
        <translation>已将%1发送到%2</translation>
    </message>
    <message id="9001">
        <source>%1を受信しました</source>
        <translation>已接收%1</translation>
    </message>
    <message id="9002">
        <source>%1の名前を%2に変更しました</source>
        <translation>已将%1重命名为%2</translation>
    </message>
    <message id="9003">
        <source>%1を削除しました</source>
        <translation>已删除%1</translation>
    </message>
    <message id="9004">
        <source>%1から%2の送信に失敗しました</source>
        <translation>%1发送到%2失败</translation>
    </message>
    <message id="9005">
        <source>%1から%2の受信に失敗しました</source>
        <translation>%1接收到%2失败</translation>
    </message>
    <message id="9006">
        <source>%1の名前の変更に失敗しました</source>
        <translation>%1重命名失败</translation>
    </message>
    <message id="9007">
        <source>%1の削除に失敗しました</source>
        <translation>%1删除失败</translation>
    </message>
    <message id="9009">
        <source>接続を開始しました %s %d</source>
        <translation>开始连接 %s %d</translation>
    </message>
    <message id="9010">
        <source>接続を完了しました %1</source>
        <translation>连接完成 %1</translation>
    </message>
    <message id="9011">
        <source>切断を完了しました %1</source>
        <translation>断开完成 %1</translation>
    </message>
    <message id="9014">
        <source>HTハンドルの生成に失敗 %1</source>
        <translation>创建HT句柄失败 %1</translation>
    </message>
    <message id="9015">
        <source>接続に失敗しました %1</source>
        <translation>连接失败 %1</translation>
    </message>
    <message id="9016">
        <source>HTハンドルの破棄に失敗 %1</source>
        <translation>释放HT句柄失败 %1</translation>
    </message>
    <message id="9019">
        <source>HT情報取得 %s NAME:%s TYPE:%d NO:%d</source>
        <translation>获取HT信息 %s NAME:%s TYPE:%d NO:%d</translation>
    </message>
    <message id="9020">
        <source>HT情報取得に失敗 %1</source>
        <translation>获取HT信息失败 %1</translation>
    </message>
    <message id="9021">
        <source>切断に失敗しました %1</source>
        <translation>断开失败 %1</translation>
    </message>
    <message id="9024">
        <source>待ち受けを開始しました %1</source>
        <translation>开始监听 %1</translation>
    </message>
    <message id="9025">
        <source>待ち受けの開始に失敗しました %1</source>
        <translation>启动监听失败 %1</translation>
    </message>
    <message id="9026">
        <source>待ち受けを終了しました %1</source>
        <translation>监听已结束 %1</translation>
    </message>
    <message id="9027">
        <source>待ち受けの終了に失敗しました %1</source>
        <translation>结束监听失败 %1</translation>
    </message>
    <message id="9037">
        <source>待ち受け終了 %s %d</source>
        <translation>结束监听 %s %d</translation>
    </message>
    <message id="9039">
        <source>切断開始 %s %d</source>
        <translation>开始断开 %s %d</translation>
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
        <translation>发生通信错误，中止定时通信处理</translation>
    </message>
    <message id="9113">
        <source>相手側の接続待ちを強制終了しました</source>
        <translation>已强制结束等待对方连接</translation>
    </message>
    <message id="9114">
        <source>再接続します %s IP:%s</source>
        <translation>重新连接 %s IP:%s</translation>
    </message>
    <message id="9118">
        <source>端末名を検出しました %1</source>
        <translation>已检测到终端名 %1</translation>
    </message>
    <message id="9119">
        <source>端末名を検出できませんでした %1</source>
        <translation>未能检测到终端名 %1</translation>
    </message>
    <message id="9120">
        <source>待ち受け（パッシブモード）を開始しました %1</source>
        <translation>开始监听（被动模式） %1</translation>
    </message>
    <message id="9804">
        <source>待ち受け（パッシブモード）の開始に失敗しました %1</source>
        <translation>启动监听（被动模式）失败 %1</translation>
    </message>
</context>
</TS>
