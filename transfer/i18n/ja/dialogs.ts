<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Built-in Japanese texts of the dialogs and the input checks (names, folders, ranges): command editor, date, send to folder. -->
<TS version="2.1" language="ja_JP">
<context>
    <name></name>
    <message id="3006">
        <source>ファイルの参照</source>
        <translation>ファイルの参照</translation>
    </message>
    <message id="7003">
        <source>%1～%2の範囲で入力してください。</source>
        <translation>%1～%2の範囲で入力してください。</translation>
    </message>
    <message id="7004">
        <source>受信フォルダのパスを指定してください。</source>
        <translation>受信フォルダのパスを指定してください。</translation>
    </message>
    <message id="7005">
        <source>ファイル名を指定してください。</source>
        <translation>ファイル名を指定してください。</translation>
    </message>
    <message id="7024">
        <source>入力されたファイル名に誤りがあります。</source>
        <translation>入力されたファイル名に誤りがあります。</translation>
    </message>
    <message id="7026">
        <source>
端末のファイル名は半角で最大255文字です。</source>
        <translation>
端末のファイル名は半角で最大255文字です。</translation>
    </message>
    <message id="7029">
        <source>受信フォルダの指定に誤りがあります。</source>
        <translation>受信フォルダの指定に誤りがあります。</translation>
    </message>
    <message id="7030">
        <source>送信フォルダの指定に誤りがあります。</source>
        <translation>送信フォルダの指定に誤りがあります。</translation>
    </message>
    <message id="7031">
        <source>送信フォルダのパスを指定してください。</source>
        <translation>送信フォルダのパスを指定してください。</translation>
    </message>
    <message id="7032">
        <source>フォルダの指定に誤りがあります。</source>
        <translation>フォルダの指定に誤りがあります。</translation>
    </message>
    <message id="7033">
        <source>接続先を指定してください。</source>
        <translation>接続先を指定してください。</translation>
    </message>
    <message id="7101">
        <source>送信フォルダ内のファイルではありません。</source>
        <translation>送信フォルダ内のファイルではありません。</translation>
    </message>
    <message id="7102">
        <source>受信フォルダ内のファイルではありません。</source>
        <translation>受信フォルダ内のファイルではありません。</translation>
    </message>
    <message id="7107">
        <source>フォルダ名に誤りがあります。</source>
        <translation>フォルダ名に誤りがあります。</translation>
    </message>
    <message id="61222">
        <source>入力されたファイル名に誤りがあります。</source>
        <translation>入力されたファイル名に誤りがあります。</translation>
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
        <translation>全てのファイル(*)</translation>
    </message>
    <message id="D144.1">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="D144.2">
        <source>ｷｬﾝｾﾙ</source>
        <translation>ｷｬﾝｾﾙ</translation>
    </message>
    <message id="D144.1118">
        <source>...</source>
        <translation>...</translation>
    </message>
    <message id="D144.1132">
        <source>処理内容</source>
        <translation>処理内容</translation>
    </message>
    <message id="D144.1132.0">
        <source>ファイル送信</source>
        <translation>ファイル送信</translation>
    </message>
    <message id="D144.1132.1">
        <source>ファイル受信</source>
        <translation>ファイル受信</translation>
    </message>
    <message id="D144.1132.2">
        <source>ファイル名変更</source>
        <translation>ファイル名変更</translation>
    </message>
    <message id="D144.1132.3">
        <source>ファイル削除</source>
        <translation>ファイル削除</translation>
    </message>
    <message id="D144.1134">
        <source>端末のファイル名</source>
        <translation>端末のファイル名</translation>
    </message>
    <message id="D144.1136">
        <source>PCのファイル名</source>
        <translation>PCのファイル名</translation>
    </message>
    <message id="D144.1139">
        <source>新しいファイル名</source>
        <translation>新しいファイル名</translation>
    </message>
    <message id="D183.0">
        <source>フォルダを指定して送信</source>
        <translation>フォルダを指定して送信</translation>
    </message>
    <message id="D183.1">
        <source>送信</source>
        <translation>送信</translation>
    </message>
    <message id="D183.2">
        <source>キャンセル</source>
        <translation>キャンセル</translation>
    </message>
    <message id="D183.1119">
        <source>フォルダ：</source>
        <translation>フォルダ：</translation>
    </message>
</context>
</TS>
