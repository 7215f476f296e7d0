<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Built-in Japanese texts of the mode controllers: transfer notices, connection loss and the error boxes. -->
<TS version="2.1" language="ja_JP">
<context>
    <name></name>
    <message id="7028">
        <source>切断されました。</source>
        <translation>切断されました。</translation>
    </message>
    <message id="9029">
        <source>ファイル送信を開始します %1 %2</source>
        <translation>ファイル送信を開始します %1 %2</translation>
    </message>
    <message id="9030">
        <source>ファイル受信を開始します %1 %2</source>
        <translation>ファイル受信を開始します %1 %2</translation>
    </message>
    <message id="9031">
        <source>送受信したファイルを保存中です %1 %2</source>
        <translation>送受信したファイルを保存中です %1 %2</translation>
    </message>
    <message id="9033">
        <source>ファイルの送受信に失敗しました %1 %2</source>
        <translation>ファイルの送受信に失敗しました %1 %2</translation>
    </message>
    <message id="9035">
        <source>端末が接続されました %1</source>
        <translation>端末が接続されました %1</translation>
    </message>
    <message id="9101">
        <source>待ち受け終了後のイベントなので破棄</source>
        <translation>待ち受け終了後のイベントなので破棄</translation>
    </message>
    <message id="9105">
        <source>送信したファイルを保存中です %1 %2</source>
        <translation>送信したファイルを保存中です %1 %2</translation>
    </message>
    <message id="9106">
        <source>ファイルの送信が完了しました %1 %2</source>
        <translation>ファイルの送信が完了しました %1 %2</translation>
    </message>
    <message id="9107">
        <source>ファイルの送信に失敗しました %1 %2</source>
        <translation>ファイルの送信に失敗しました %1 %2</translation>
    </message>
    <message id="9108">
        <source>受信したファイルを保存中です %1 %2</source>
        <translation>受信したファイルを保存中です %1 %2</translation>
    </message>
    <message id="9109">
        <source>ファイルの受信が完了しました %1 %2</source>
        <translation>ファイルの受信が完了しました %1 %2</translation>
    </message>
    <message id="9110">
        <source>ファイルの受信に失敗しました %1 %2</source>
        <translation>ファイルの受信に失敗しました %1 %2</translation>
    </message>
    <message id="9301">
        <source>ポートをオープンできませんでした。</source>
        <translation>ポートをオープンできませんでした。</translation>
    </message>
    <message id="9302">
        <source>指定された端末が見つかりませんでした。</source>
        <translation>指定された端末が見つかりませんでした。</translation>
    </message>
    <message id="9303">
        <source>端末から接続を拒否されました。</source>
        <translation>端末から接続を拒否されました。</translation>
    </message>
    <message id="9304">
        <source>切断されました。</source>
        <translation>切断されました。</translation>
    </message>
    <message id="9305">
        <source>端末からの応答がありませんでした｡</source>
        <translation>端末からの応答がありませんでした｡</translation>
    </message>
    <message id="9306">
        <source>通信経路がダウンしました｡</source>
        <translation>通信経路がダウンしました｡</translation>
    </message>
    <message id="9307">
        <source>ドライブの空き容量が不足しています。</source>
        <translation>ドライブの空き容量が不足しています。</translation>
    </message>
    <message id="9308">
        <source>送受信で指定したファイルが見つかりませんでした。</source>
        <translation>送受信で指定したファイルが見つかりませんでした。</translation>
    </message>
    <message id="9309">
        <source>処理が完了しませんでした。</source>
        <translation>処理が完了しませんでした。</translation>
    </message>
    <message id="9310">
        <source>初期化されていません。不正なハンドルです。</source>
        <translation>初期化されていません。不正なハンドルです。</translation>
    </message>
    <message id="9311">
        <source>通信が確立していません。</source>
        <translation>通信が確立していません。</translation>
    </message>
    <message id="9313">
        <source>エラーが発生しました。(%1)</source>
        <translation>エラーが発生しました。(%1)</translation>
    </message>
</context>
</TS>
