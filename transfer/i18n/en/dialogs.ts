<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English texts of the dialogs and the input checks (names, folders, ranges): command editor, date, send to folder. -->
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="3006">
        <source>ファイルの参照</source>
        <translation>Browse for File</translation>
    </message>
    <message id="7003">
        <source>%1～%2の範囲で入力してください。</source>
        <translation>Enter a value from %1 to %2.</translation>
    </message>
    <message id="7004">
        <source>受信フォルダのパスを指定してください。</source>
        <translation>Please specify the receive folder.</translation>
    </message>
    <message id="7005">
        <source>ファイル名を指定してください。</source>
        <translation>Please specify a file name.</translation>
    </message>
    <message id="7024">
        <source>入力されたファイル名に誤りがあります。</source>
        <translation>The file name entered is invalid.</translation>
    </message>
    <message id="7026">
        <source>
端末のファイル名は半角で最大255文字です。</source>
        <translation>
A terminal file name is at most 255 half-width characters.</translation>
    </message>
    <message id="7029">
        <source>受信フォルダの指定に誤りがあります。</source>
        <translation>The receive folder is invalid.</translation>
    </message>
    <message id="7030">
        <source>送信フォルダの指定に誤りがあります。</source>
        <translation>The send folder is invalid.</translation>
    </message>
    <message id="7031">
        <source>送信フォルダのパスを指定してください。</source>
        <translation>Please specify the send folder.</translation>
    </message>
    <message id="7032">
        <source>フォルダの指定に誤りがあります。</source>
        <translation>The folder is invalid.</translation>
    </message>
    <message id="7033">
        <source>接続先を指定してください。</source>
        <translation>Please specify a destination.</translation>
    </message>
    <message id="7101">
        <source>送信フォルダ内のファイルではありません。</source>
        <translation>The file is not in the send folder.</translation>
    </message>
    <message id="7102">
        <source>受信フォルダ内のファイルではありません。</source>
        <translation>The file is not in the receive folder.</translation>
    </message>
    <message id="7107">
        <source>フォルダ名に誤りがあります。</source>
        <translation>The folder name is invalid.</translation>
    </message>
    <message id="61222">
        <source>入力されたファイル名に誤りがあります。</source>
        <translation>The file name entered is invalid.</translation>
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
        <translation>All files (*)</translation>
    </message>
    <message id="D144.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="D144.2">
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message id="D144.1118">
        <source>...</source>
        <translation>...</translation>
    </message>
    <message id="D144.1132">
        <source>処理内容</source>
        <translation>Operation</translation>
    </message>
    <message id="D144.1132.0">
        <source>ファイル送信</source>
        <translation>Send file</translation>
    </message>
    <message id="D144.1132.1">
        <source>ファイル受信</source>
        <translation>Receive file</translation>
    </message>
    <message id="D144.1132.2">
        <source>ファイル名変更</source>
        <translation>Rename file</translation>
    </message>
    <message id="D144.1132.3">
        <source>ファイル削除</source>
        <translation>Delete file</translation>
    </message>
    <message id="D144.1134">
        <source>端末のファイル名</source>
        <translation>Terminal file name</translation>
    </message>
    <message id="D144.1136">
        <source>PCのファイル名</source>
        <translation>PC file name</translation>
    </message>
    <message id="D144.1139">
        <source>新しいファイル名</source>
        <translation>New file name</translation>
    </message>
    <message id="D183.0">
        <source>フォルダを指定して送信</source>
        <translation>Send to Folder</translation>
    </message>
    <message id="D183.1">
        <source>送信</source>
        <translation>Send</translation>
    </message>
    <message id="D183.2">
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message id="D183.1119">
        <source>フォルダ：</source>
        <translation>Folder:</translation>
    </message>
</context>
</TS>
