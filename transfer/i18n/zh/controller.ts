<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Simplified Chinese texts of the mode controllers: transfer notices, connection loss and the error boxes. -->
<TS version="2.1" language="zh_CN" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="7028">
        <source>切断されました。</source>
        <translation>连接已断开。</translation>
    </message>
    <message id="9029">
        <source>ファイル送信を開始します %1 %2</source>
        <translation>开始发送文件 %1 %2</translation>
    </message>
    <message id="9030">
        <source>ファイル受信を開始します %1 %2</source>
        <translation>开始接收文件 %1 %2</translation>
    </message>
    <message id="9031">
        <source>送受信したファイルを保存中です %1 %2</source>
        <translation>正在保存收发的文件 %1 %2</translation>
    </message>
    <message id="9033">
        <source>ファイルの送受信に失敗しました %1 %2</source>
        <translation>文件收发失败 %1 %2</translation>
    </message>
    <message id="9035">
        <source>端末が接続されました %1</source>
        <translation>终端已连接 %1</translation>
    </message>
    <message id="9101">
        <source>待ち受け終了後のイベントなので破棄</source>
        <translation>监听结束后的事件，已丢弃</translation>
    </message>
    <message id="9105">
        <source>送信したファイルを保存中です %1 %2</source>
        <translation>正在保存发送的文件 %1 %2</translation>
    </message>
    <message id="9106">
        <source>ファイルの送信が完了しました %1 %2</source>
        <translation>文件发送完成 %1 %2</translation>
    </message>
    <message id="9107">
        <source>ファイルの送信に失敗しました %1 %2</source>
        <translation>文件发送失败 %1 %2</translation>
    </message>
    <message id="9108">
        <source>受信したファイルを保存中です %1 %2</source>
        <translation>正在保存接收的文件 %1 %2</translation>
    </message>
    <message id="9109">
        <source>ファイルの受信が完了しました %1 %2</source>
        <translation>文件接收完成 %1 %2</translation>
    </message>
    <message id="9110">
        <source>ファイルの受信に失敗しました %1 %2</source>
        <translation>文件接收失败 %1 %2</translation>
    </message>
    <message id="9301">
        <source>ポートをオープンできませんでした。</source>
        <translation>无法打开端口。</translation>
    </message>
    <message id="9302">
        <source>指定された端末が見つかりませんでした。</source>
        <translation>未找到指定的终端。</translation>
    </message>
    <message id="9303">
        <source>端末から接続を拒否されました。</source>
        <translation>终端拒绝了连接。</translation>
    </message>
    <message id="9304">
        <source>切断されました。</source>
        <translation>连接已断开。</translation>
    </message>
    <message id="9305">
        <source>端末からの応答がありませんでした｡</source>
        <translation>终端没有响应。</translation>
    </message>
    <message id="9306">
        <source>通信経路がダウンしました｡</source>
        <translation>通信线路已中断。</translation>
    </message>
    <message id="9307">
        <source>ドライブの空き容量が不足しています。</source>
        <translation>驱动器可用空间不足。</translation>
    </message>
    <message id="9308">
        <source>送受信で指定したファイルが見つかりませんでした。</source>
        <translation>未找到要收发的文件。</translation>
    </message>
    <message id="9309">
        <source>処理が完了しませんでした。</source>
        <translation>处理未完成。</translation>
    </message>
    <message id="9310">
        <source>初期化されていません。不正なハンドルです。</source>
        <translation>未初始化。句柄无效。</translation>
    </message>
    <message id="9311">
        <source>通信が確立していません。</source>
        <translation>通信尚未建立。</translation>
    </message>
    <message id="9313">
        <source>エラーが発生しました。(%1)</source>
        <translation>发生错误。(%1)</translation>
    </message>
</context>
</TS>
