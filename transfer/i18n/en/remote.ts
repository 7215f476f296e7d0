<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English texts of the remote-control and log-echo sockets. -->
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="7017">
        <source>外部接続用のポート(%d)のオープン中にエラーが発生。</source>
        <translation>An error occurred while opening the port (%d) for external connections.</translation>
    </message>
    <message id="7018">
        <source>外部ログ出力用のポート(%d)のオープン中にエラーが発生。</source>
        <translation>An error occurred while opening the port (%d) for external log output.</translation>
    </message>
    <message id="7019">
        <source>外部接続用のポート(%d)が重複しました。</source>
        <translation>The port (%d) for external connections is already in use by another setting.</translation>
    </message>
    <message id="7020">
        <source>外部ログ出力用のポート(%d)が重複ました。</source>
        <translation>The port (%d) for external log output is duplicated.</translation>
    </message>
    <message id="9059">
        <source>外部接続待ち受け開始 設定[%d] ポート[%d]</source>
        <translation>Waiting for external connections Setting[%d] Port[%d]</translation>
    </message>
    <message id="9060">
        <source>クライアントソケット生成 %p</source>
        <translation>Client socket created %p</translation>
    </message>
    <message id="9061">
        <source>クライアントソケット破棄 %p</source>
        <translation>Client socket destroyed %p</translation>
    </message>
    <message id="9062">
        <source>外部ログ出力待ち受け開始 ポート[%d]</source>
        <translation>Waiting for external log output connections Port[%d]</translation>
    </message>
    <message id="9063">
        <source>サーバソケット生成 %p ポート[%d]</source>
        <translation>Server socket created %p Port[%d]</translation>
    </message>
    <message id="9064">
        <source>サーバソケット破棄 %p</source>
        <translation>Server socket destroyed %p</translation>
    </message>
    <message id="9065">
        <source>「%s」を受信 ローカル[%s:%d] リモート[%s:%d]</source>
        <translation>Received "%s" Local[%s:%d] Remote[%s:%d]</translation>
    </message>
    <message id="9066">
        <source>「%s」で応答 ローカル[%s:%d] リモート[%s:%d]</source>
        <translation>Answered "%s" Local[%s:%d] Remote[%s:%d]</translation>
    </message>
    <message id="9067">
        <source>自動通信開始(外部) 設定[%d]</source>
        <translation>Automatic communication started (external) Setting[%d]</translation>
    </message>
    <message id="9072">
        <source>接続許可 リモート[%1] ローカル[%2]</source>
        <translation>Connection accepted Remote[%1] Local[%2]</translation>
    </message>
    <message id="9073">
        <source>接続許可数を超えたので切断  リモート[%1] ローカル[%2]</source>
        <translation>Disconnected because the number of allowed connections was exceeded  Remote[%1] Local[%2]</translation>
    </message>
    <message id="9077">
        <source>サーバアドレス %1</source>
        <translation>Server address %1</translation>
    </message>
    <message id="9078">
        <source>%s:%d</source>
        <translation>%s:%d</translation>
    </message>
    <message id="9079">
        <source>クライアントソケット切断 %p</source>
        <translation>Client socket disconnected %p</translation>
    </message>
    <message id="9080">
        <source>サーバーソケット切断 %p</source>
        <translation>Server socket disconnected %p</translation>
    </message>
    <message id="63100">
        <source>許可されていないアドレスからの接続を切断 リモート[%1] ローカル[%2]</source>
        <translation>Disconnected a connection from an address that is not allowed Remote[%1] Local[%2]</translation>
    </message>
    <message id="63101">
        <source>送信待ちが上限を超えたので切断 リモート[%1] ローカル[%2]</source>
        <translation>Disconnected because the data waiting to be sent exceeded the limit Remote[%1] Local[%2]</translation>
    </message>
    <message id="63102">
        <source>接続許可アドレスの指定を無視しました [%1]</source>
        <translation>Ignored an allowed-address entry [%1]</translation>
    </message>
</context>
</TS>
