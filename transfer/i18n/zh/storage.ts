<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Simplified Chinese texts of received-file storage. -->
<TS version="2.1" language="zh_CN" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="108">
        <source>%s を一時フォルダに設定出来ませんでした(%d) </source>
        <translation>无法将 %s 设为临时文件夹(%d) </translation>
    </message>
    <message id="9089">
        <source>%sのオープンに失敗しました(%d)</source>
        <translation>打开%s失败(%d)</translation>
    </message>
    <message id="9090">
        <source>%sの作成に失敗しました(%d)</source>
        <translation>创建%s失败(%d)</translation>
    </message>
    <message id="9092">
        <source>%sの削除に失敗しました(%d)</source>
        <translation>删除%s失败(%d)</translation>
    </message>
    <message id="9097">
        <source>%1を%2で受信しました</source>
        <translation>已接收%1（%2）</translation>
    </message>
    <message id="9098">
        <source>追加書き込み</source>
        <translation>追加写入</translation>
    </message>
    <message id="9099">
        <source>名前を変えて保存</source>
        <translation>改名保存</translation>
    </message>
    <message id="9100">
        <source>上書き保存</source>
        <translation>覆盖保存</translation>
    </message>
    <message id="9103">
        <source>%1を受信しました</source>
        <translation>已接收%1</translation>
    </message>
    <message id="9111">
        <source>%sの保存に失敗しました(%d)</source>
        <translation>保存%s失败(%d)</translation>
    </message>
    <message id="9112">
        <source>ファイルコピーに失敗したため、%sにファイルを保存します。</source>
        <translation>文件复制失败，文件将保存到%s。</translation>
    </message>
</context>
</TS>
