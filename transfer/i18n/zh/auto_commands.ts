<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Chinese texts of the automatic screens' command page. -->
<TS version="2.1" language="zh_CN" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="119">
        <source>未対応の端末には不正な形式でファイル送受信されます。
ZIP圧縮を有効にしますか？</source>
        <translation>不支持的终端将以错误的格式收发文件。
要启用ZIP压缩吗？</translation>
    </message>
    <message id="7100">
        <source>送信フォルダ･受信フォルダ内のファイルではありません。</source>
        <translation>不是发送文件夹或接收文件夹中的文件。</translation>
    </message>
    <message id="8000">
        <source>処理内容</source>
        <translation>处理内容</translation>
    </message>
    <message id="8001">
        <source>端末のファイル名</source>
        <translation>终端的文件名</translation>
    </message>
    <message id="8002">
        <source>PCのファイル名</source>
        <translation>PC的文件名</translation>
    </message>
    <message id="8100">
        <source>送信 </source>
        <translation>发送 </translation>
    </message>
    <message id="8101">
        <source>受信 </source>
        <translation>接收 </translation>
    </message>
    <message id="8102">
        <source>名前変更 </source>
        <translation>重命名 </translation>
    </message>
    <message id="8103">
        <source>削除 </source>
        <translation>删除 </translation>
    </message>
    <message id="D138.1028">
        <source>追加</source>
        <translation>添加</translation>
    </message>
    <message id="D138.1113">
        <source>リトライ回数：</source>
        <translation>重试次数：</translation>
    </message>
    <message id="D138.1116">
        <source>後続処理を実行しない</source>
        <translation>不执行后续处理</translation>
    </message>
    <message id="D138.1118">
        <source>編集</source>
        <translation>编辑</translation>
    </message>
    <message id="D138.1119">
        <source>削除</source>
        <translation>删除</translation>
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
        <translation>通信失败时的动作</translation>
    </message>
    <message id="D138.1146">
        <source>ZIP圧縮する</source>
        <translation>ZIP压缩</translation>
    </message>
</context>
</TS>
