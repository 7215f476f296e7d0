<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Chinese texts of the dialogs and the input checks (names, folders, ranges): command editor, date, send to folder. -->
<TS version="2.1" language="zh_CN" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="3006">
        <source>ファイルの参照</source>
        <translation>浏览文件</translation>
    </message>
    <message id="7003">
        <source>%1～%2の範囲で入力してください。</source>
        <translation>请输入%1～%2范围内的值。</translation>
    </message>
    <message id="7004">
        <source>受信フォルダのパスを指定してください。</source>
        <translation>请指定接收文件夹的路径。</translation>
    </message>
    <message id="7005">
        <source>ファイル名を指定してください。</source>
        <translation>请指定文件名。</translation>
    </message>
    <message id="7024">
        <source>入力されたファイル名に誤りがあります。</source>
        <translation>输入的文件名有误。</translation>
    </message>
    <message id="7026">
        <source>
端末のファイル名は半角で最大255文字です。</source>
        <translation>
终端的文件名最多为255个半角字符。</translation>
    </message>
    <message id="7029">
        <source>受信フォルダの指定に誤りがあります。</source>
        <translation>接收文件夹的指定有误。</translation>
    </message>
    <message id="7030">
        <source>送信フォルダの指定に誤りがあります。</source>
        <translation>发送文件夹的指定有误。</translation>
    </message>
    <message id="7031">
        <source>送信フォルダのパスを指定してください。</source>
        <translation>请指定发送文件夹的路径。</translation>
    </message>
    <message id="7032">
        <source>フォルダの指定に誤りがあります。</source>
        <translation>文件夹的指定有误。</translation>
    </message>
    <message id="7033">
        <source>接続先を指定してください。</source>
        <translation>请指定连接目标。</translation>
    </message>
    <message id="7101">
        <source>送信フォルダ内のファイルではありません。</source>
        <translation>不是发送文件夹中的文件。</translation>
    </message>
    <message id="7102">
        <source>受信フォルダ内のファイルではありません。</source>
        <translation>不是接收文件夹中的文件。</translation>
    </message>
    <message id="7107">
        <source>フォルダ名に誤りがあります。</source>
        <translation>文件夹名有误。</translation>
    </message>
    <message id="61222">
        <source>入力されたファイル名に誤りがあります。</source>
        <translation>输入的文件名有误。</translation>
    </message>
    <message id="61269">
        <source>↑</source>
        <translation>↑</translation>
    </message>
    <message id="61270">
        <source>↓</source>
        <translation>↓</translation>
    </message>
    <message id="61271">
        <source>全てのファイル(*)</source>
        <translation>所有文件(*)</translation>
    </message>
    <message id="D144.1">
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message id="D144.2">
        <source>ｷｬﾝｾﾙ</source>
        <translation>取消</translation>
    </message>
    <message id="D144.1118">
        <source>...</source>
        <translation>...</translation>
    </message>
    <message id="D144.1132">
        <source>処理内容</source>
        <translation>处理内容</translation>
    </message>
    <message id="D144.1132.0">
        <source>ファイル送信</source>
        <translation>发送文件</translation>
    </message>
    <message id="D144.1132.1">
        <source>ファイル受信</source>
        <translation>接收文件</translation>
    </message>
    <message id="D144.1132.2">
        <source>ファイル名変更</source>
        <translation>更改文件名</translation>
    </message>
    <message id="D144.1132.3">
        <source>ファイル削除</source>
        <translation>删除文件</translation>
    </message>
    <message id="D144.1134">
        <source>端末のファイル名</source>
        <translation>终端的文件名</translation>
    </message>
    <message id="D144.1136">
        <source>PCのファイル名</source>
        <translation>PC的文件名</translation>
    </message>
    <message id="D144.1139">
        <source>新しいファイル名</source>
        <translation>新文件名</translation>
    </message>
    <message id="D183.0">
        <source>フォルダを指定して送信</source>
        <translation>指定文件夹发送</translation>
    </message>
    <message id="D183.1">
        <source>送信</source>
        <translation>发送</translation>
    </message>
    <message id="D183.2">
        <source>キャンセル</source>
        <translation>取消</translation>
    </message>
    <message id="D183.1119">
        <source>フォルダ：</source>
        <translation>文件夹：</translation>
    </message>
</context>
</TS>
