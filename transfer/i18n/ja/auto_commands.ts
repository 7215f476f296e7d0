<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Built-in Japanese texts of the automatic screens' command page. -->
<TS version="2.1" language="ja_JP">
<context>
    <name></name>
    <message id="119">
        <source>未対応の端末には不正な形式でファイル送受信されます。
ZIP圧縮を有効にしますか？</source>
        <translation>未対応の端末には不正な形式でファイル送受信されます。
ZIP圧縮を有効にしますか？</translation>
    </message>
    <message id="7100">
        <source>送信フォルダ･受信フォルダ内のファイルではありません。</source>
        <translation>送信フォルダ･受信フォルダ内のファイルではありません。</translation>
    </message>
    <message id="8000">
        <source>処理内容</source>
        <translation>処理内容</translation>
    </message>
    <message id="8001">
        <source>端末のファイル名</source>
        <translation>端末のファイル名</translation>
    </message>
    <message id="8002">
        <source>PCのファイル名</source>
        <translation>PCのファイル名</translation>
    </message>
    <message id="8100">
        <source>送信 </source>
        <translation>送信 </translation>
    </message>
    <message id="8101">
        <source>受信 </source>
        <translation>受信 </translation>
    </message>
    <message id="8102">
        <source>名前変更 </source>
        <translation>名前変更 </translation>
    </message>
    <message id="8103">
        <source>削除 </source>
        <translation>削除 </translation>
    </message>
    <message id="D138.1028">
        <source>追加</source>
        <translation>追加</translation>
    </message>
    <message id="D138.1113">
        <source>リトライ回数：</source>
        <translation>リトライ回数：</translation>
    </message>
    <message id="D138.1116">
        <source>後続処理を実行しない</source>
        <translation>後続処理を実行しない</translation>
    </message>
    <message id="D138.1118">
        <source>編集</source>
        <translation>編集</translation>
    </message>
    <message id="D138.1119">
        <source>削除</source>
        <translation>削除</translation>
    </message>
    <message id="D138.1120">
        <source>▲</source>
        <translation>▲</translation>
    </message>
    <message id="D138.1121">
        <source>▼</source>
        <translation>▼</translation>
    </message>
    <message id="D138.1122">
        <source>通信失敗時の動作</source>
        <translation>通信失敗時の動作</translation>
    </message>
    <message id="D138.1146">
        <source>ZIP圧縮する</source>
        <translation>ZIP圧縮する</translation>
    </message>
</context>
</TS>
