<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Built-in Japanese texts of the automatic settings' destinations page. -->
<TS version="2.1" language="ja_JP">
<context>
    <name></name>
    <message id="D137.1066">
        <source>接続先一覧</source>
        <translation>接続先一覧</translation>
    </message>
    <message id="D137.1068">
        <source>受信フォルダ</source>
        <translation>受信フォルダ</translation>
    </message>
    <message id="D137.1070">
        <source>参照...</source>
        <translation>参照...</translation>
    </message>
    <message id="D137.1071">
        <source>端末ID毎にサブフォルダがある</source>
        <translation>端末ID毎にサブフォルダがある</translation>
    </message>
    <message id="D137.1072">
        <source>受信時同名ファイル</source>
        <translation>受信時同名ファイル</translation>
    </message>
    <message id="D137.1073">
        <source>追加書き込み</source>
        <translation>追加書き込み</translation>
    </message>
    <message id="D137.1074">
        <source>名前を変えて保存</source>
        <translation>名前を変えて保存</translation>
    </message>
    <message id="D137.1075">
        <source>上書き</source>
        <translation>上書き</translation>
    </message>
    <message id="D137.1076">
        <source>送信フォルダ</source>
        <translation>送信フォルダ</translation>
    </message>
    <message id="D137.1078">
        <source>参照...</source>
        <translation>参照...</translation>
    </message>
    <message id="D137.1079">
        <source>端末ID毎にサブフォルダがある</source>
        <translation>端末ID毎にサブフォルダがある</translation>
    </message>
</context>
</TS>
