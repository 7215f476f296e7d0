<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Built-in Japanese texts of the remote-control and log-echo sockets. -->
<TS version="2.1" language="ja_JP">
<context>
    <name></name>
    <message id="7017">
        <source>外部接続用のポート(%d)のオープン中にエラーが発生。</source>
        <translation>外部接続用のポート(%d)のオープン中にエラーが発生。</translation>
    </message>
    <message id="7018">
        <source>外部ログ出力用のポート(%d)のオープン中にエラーが発生。</source>
        <translation>外部ログ出力用のポート(%d)のオープン中にエラーが発生。</translation>
    </message>
    <message id="7019">
        <source>外部接続用のポート(%d)が重複しました。</source>
        <translation>外部接続用のポート(%d)が重複しました。</translation>
    </message>
    <message id="7020">
        <source>外部ログ出力用のポート(%d)が重複ました。</source>
        <translation>外部ログ出力用のポート(%d)が重複ました。</translation>
    </message>
    <message id="9059">
        <source>外部接続待ち受け開始 設定[%d] ポート[%d]</source>
        <translation>外部接続待ち受け開始 設定[%d] ポート[%d]</translation>
    </message>
    <message id="9060">
        <source>クライアントソケット生成 %p</source>
        <translation>クライアントソケット生成 %p</translation>
    </message>
    <message id="9061">
        <source>クライアントソケット破棄 %p</source>
        <translation>クライアントソケット破棄 %p</translation>
    </message>
    <message id="9062">
        <source>外部ログ出力待ち受け開始 ポート[%d]</source>
        <translation>外部ログ出力待ち受け開始 ポート[%d]</translation>
    </message>
    <message id="9063">
        <source>サーバソケット生成 %p ポート[%d]</source>
        <translation>サーバソケット生成 %p ポート[%d]</translation>
    </message>
    <message id="9064">
        <source>サーバソケット破棄 %p</source>
        <translation>サーバソケット破棄 %p</translation>
    </message>
    <message id="9065">
        <source>「%s」を受信 ローカル[%s:%d] リモート[%s:%d]</source>
        <translation>「%s」を受信 ローカル[%s:%d] リモート[%s:%d]</translation>
    </message>
    <message id="9066">
        <source>「%s」で応答 ローカル[%s:%d] リモート[%s:%d]</source>
        <translation>「%s」で応答 ローカル[%s:%d] リモート[%s:%d]</translation>
    </message>
    <message id="9067">
        <source>自動通信開始(外部) 設定[%d]</source>
        <translation>自動通信開始(外部) 設定[%d]</translation>
    </message>
    <message id="9072">
        <source>接続許可 リモート[%1] ローカル[%2]</source>
        <translation>接続許可 リモート[%1] ローカル[%2]</translation>
    </message>
    <message id="9073">
        <source>接続許可数を超えたので切断  リモート[%1] ローカル[%2]</source>
        <translation>接続許可数を超えたので切断  リモート[%1] ローカル[%2]</translation>
    </message>
    <message id="9077">
        <source>サーバアドレス %1</source>
        <translation>サーバアドレス %1</translation>
    </message>
    <message id="9078">
        <source>%s:%d</source>
        <translation>%s:%d</translation>
    </message>
    <message id="9079">
        <source>クライアントソケット切断 %p</source>
        <translation>クライアントソケット切断 %p</translation>
    </message>
    <message id="9080">
        <source>サーバーソケット切断 %p</source>
        <translation>サーバーソケット切断 %p</translation>
    </message>
    <message id="63100">
        <source>許可されていないアドレスからの接続を切断 リモート[%1] ローカル[%2]</source>
        <translation>許可されていないアドレスからの接続を切断 リモート[%1] ローカル[%2]</translation>
    </message>
    <message id="63101">
        <source>送信待ちが上限を超えたので切断 リモート[%1] ローカル[%2]</source>
        <translation>送信待ちが上限を超えたので切断 リモート[%1] ローカル[%2]</translation>
    </message>
    <message id="63102">
        <source>接続許可アドレスの指定を無視しました [%1]</source>
        <translation>接続許可アドレスの指定を無視しました [%1]</translation>
    </message>
</context>
</TS>
