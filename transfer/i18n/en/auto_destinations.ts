<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English texts of the automatic settings' destinations page. -->
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="D137.1066">
        <source>接続先一覧</source>
        <translation>Destinations</translation>
    </message>
    <message id="D137.1068">
        <source>受信フォルダ</source>
        <translation>Receive folder</translation>
    </message>
    <message id="D137.1070">
        <source>参照...</source>
        <translation>Browse...</translation>
    </message>
    <message id="D137.1071">
        <source>端末ID毎にサブフォルダがある</source>
        <translation>One subfolder per terminal ID</translation>
    </message>
    <message id="D137.1072">
        <source>受信時同名ファイル</source>
        <translation>Same file name</translation>
    </message>
    <message id="D137.1073">
        <source>追加書き込み</source>
        <translation>Append</translation>
    </message>
    <message id="D137.1074">
        <source>名前を変えて保存</source>
        <translation>Save under a new name</translation>
    </message>
    <message id="D137.1075">
        <source>上書き</source>
        <translation>Overwrite</translation>
    </message>
    <message id="D137.1076">
        <source>送信フォルダ</source>
        <translation>Send folder</translation>
    </message>
    <message id="D137.1078">
        <source>参照...</source>
        <translation>Browse...</translation>
    </message>
    <message id="D137.1079">
        <source>端末ID毎にサブフォルダがある</source>
        <translation>One subfolder per terminal ID</translation>
    </message>
</context>
</TS>
