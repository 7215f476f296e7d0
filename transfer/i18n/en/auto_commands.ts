<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English texts of the automatic screens' command page. -->
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="119">
        <source>未対応の端末には不正な形式でファイル送受信されます。
ZIP圧縮を有効にしますか？</source>
        <translation>Terminals without ZIP support will send and receive files in a wrong form.
Enable ZIP compression?</translation>
    </message>
    <message id="7100">
        <source>送信フォルダ･受信フォルダ内のファイルではありません。</source>
        <translation>The file is not in the send folder or the receive folder.</translation>
    </message>
    <message id="8000">
        <source>処理内容</source>
        <translation>Operation</translation>
    </message>
    <message id="8001">
        <source>端末のファイル名</source>
        <translation>Terminal file name</translation>
    </message>
    <message id="8002">
        <source>PCのファイル名</source>
        <translation>PC file name</translation>
    </message>
    <message id="8100">
        <source>送信 </source>
        <translation>Send </translation>
    </message>
    <message id="8101">
        <source>受信 </source>
        <translation>Receive </translation>
    </message>
    <message id="8102">
        <source>名前変更 </source>
        <translation>Rename </translation>
    </message>
    <message id="8103">
        <source>削除 </source>
        <translation>Delete </translation>
    </message>
    <message id="D138.1028">
        <source>追加</source>
        <translation>Add</translation>
    </message>
    <message id="D138.1113">
        <source>リトライ回数：</source>
        <translation>Retries:</translation>
    </message>
    <message id="D138.1116">
        <source>後続処理を実行しない</source>
        <translation>Do not run the later commands</translation>
    </message>
    <message id="D138.1118">
        <source>編集</source>
        <translation>Edit</translation>
    </message>
    <message id="D138.1119">
        <source>削除</source>
        <translation>Delete</translation>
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
        <translation>On a failed communication</translation>
    </message>
    <message id="D138.1146">
        <source>ZIP圧縮する</source>
        <translation>ZIP compression</translation>
    </message>
</context>
</TS>
