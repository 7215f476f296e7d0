<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Chinese texts of the remote-control and log-echo sockets. -->
<TS version="2.1" language="zh_CN" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="7017">
        <source>外部接続用のポート(%d)のオープン中にエラーが発生。</source>
        <translation>打开外部连接端口(%d)时发生错误。</translation>
    </message>
    <message id="7018">
        <source>外部ログ出力用のポート(%d)のオープン中にエラーが発生。</source>
        <translation>打开外部日志输出端口(%d)时发生错误。</translation>
    </message>
    <message id="7019">
        <source>外部接続用のポート(%d)が重複しました。</source>
        <translation>外部连接端口(%d)重复。</translation>
    </message>
    <message id="7020">
        <source>外部ログ出力用のポート(%d)が重複ました。</source>
        <translation>外部日志输出端口(%d)重复。</translation>
    </message>
    <message id="9059">
        <source>外部接続待ち受け開始 設定[%d] ポート[%d]</source>
        <translation>开始等待外部连接 设置[%d] 端口[%d]</translation>
    </message>
    <message id="9060">
        <source>クライアントソケット生成 %p</source>
        <translation>创建客户端套接字 %p</translation>
    </message>
    <message id="9061">
        <source>クライアントソケット破棄 %p</source>
        <translation>销毁客户端套接字 %p</translation>
    </message>
    <message id="9062">
        <source>外部ログ出力待ち受け開始 ポート[%d]</source>
        <translation>开始等待外部日志输出连接 端口[%d]</translation>
    </message>
    <message id="9063">
        <source>サーバソケット生成 %p ポート[%d]</source>
        <translation>创建服务器套接字 %p 端口[%d]</translation>
    </message>
    <message id="9064">
        <source>サーバソケット破棄 %p</source>
        <translation>销毁服务器套接字 %p</translation>
    </message>
    <message id="9065">
        <source>「%s」を受信 ローカル[%s:%d] リモート[%s:%d]</source>
        <translation>收到“%s” 本地[%s:%d] 远程[%s:%d]</translation>
    </message>
    <message id="9066">
        <source>「%s」で応答 ローカル[%s:%d] リモート[%s:%d]</source>
        <translation>以“%s”应答 本地[%s:%d] 远程[%s:%d]</translation>
    </message>
    <message id="9067">
        <source>自動通信開始(外部) 設定[%d]</source>
        <translation>开始自动通信(外部) 设置[%d]</translation>
    </message>
    <message id="9072">
        <source>接続許可 リモート[%1] ローカル[%2]</source>
        <translation>允许连接 远程[%1] 本地[%2]</translation>
    </message>
    <message id="9073">
        <source>接続許可数を超えたので切断  リモート[%1] ローカル[%2]</source>
        <translation>超过允许连接数，已断开  远程[%1] 本地[%2]</translation>
    </message>
    <message id="9077">
        <source>サーバアドレス %1</source>
        <translation>服务器地址 %1</translation>
    </message>
    <message id="9078">
        <source>%s:%d</source>
        <translation>%s:%d</translation>
    </message>
    <message id="9079">
        <source>クライアントソケット切断 %p</source>
        <translation>断开客户端套接字 %p</translation>
    </message>
    <message id="9080">
        <source>サーバーソケット切断 %p</source>
        <translation>断开服务器套接字 %p</translation>
    </message>
    <message id="63100">
        <source>許可されていないアドレスからの接続を切断 リモート[%1] ローカル[%2]</source>
        <translation>已断开来自未被允许地址的连接 远程[%1] 本地[%2]</translation>
    </message>
    <message id="63101">
        <source>送信待ちが上限を超えたので切断 リモート[%1] ローカル[%2]</source>
        <translation>待发送数据超过上限，已断开 远程[%1] 本地[%2]</translation>
    </message>
    <message id="63102">
        <source>接続許可アドレスの指定を無視しました [%1]</source>
        <translation>已忽略允许连接地址的指定 [%1]</translation>
    </message>
</context>
</TS>
