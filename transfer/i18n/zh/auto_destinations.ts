<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Simplified Chinese texts of the automatic settings' destinations page. -->
<TS version="2.1" language="zh_CN" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="D137.1066">
        <source>接続先一覧</source>
        <translation>连接目标一览</translation>
    </message>
    <message id="D137.1068">
        <source>受信フォルダ</source>
        <translation>接收文件夹</translation>
    </message>
    <message id="D137.1070">
        <source>参照...</source>
        <translation>浏览...</translation>
    </message>
    <message id="D137.1071">
        <source>端末ID毎にサブフォルダがある</source>
        <translation>按终端ID分子文件夹</translation>
    </message>
    <message id="D137.1072">
        <source>受信時同名ファイル</source>
        <translation>接收时同名文件</translation>
    </message>
    <message id="D137.1073">
        <source>追加書き込み</source>
        <translation>追加写入</translation>
    </message>
    <message id="D137.1074">
        <source>名前を変えて保存</source>
        <translation>改名保存</translation>
    </message>
    <message id="D137.1075">
        <source>上書き</source>
        <translation>覆盖</translation>
    </message>
    <message id="D137.1076">
        <source>送信フォルダ</source>
        <translation>发送文件夹</translation>
    </message>
    <message id="D137.1078">
        <source>参照...</source>
        <translation>浏览...</translation>
    </message>
    <message id="D137.1079">
        <source>端末ID毎にサブフォルダがある</source>
        <translation>按终端ID分子文件夹</translation>
    </message>
</context>
</TS>
