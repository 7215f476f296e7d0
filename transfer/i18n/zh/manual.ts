<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Simplified Chinese texts of the manual transfer screen. -->
<TS version="2.1" language="zh_CN" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="126">
        <source>選択したファイルを削除しました。</source>
        <translation>已删除所选文件。</translation>
    </message>
    <message id="193">
        <source>選択されているファイルを削除しますか？</source>
        <translation>是否删除所选文件？</translation>
    </message>
    <message id="4005">
        <source>［接続先］を選んで［接続］を押すと、端末のフォルダが右側に表示されます。
左側のPCのファイルを選んで［→］を押すと端末の表示中のフォルダへ送信し、フォルダの付いた［→］では送信先のフォルダを指定できます。右側の端末のファイルを選んで［←］を押すとPCのフォルダへ受信します。ファイルはこの画面へドロップしても送信できます。
フォルダはダブルクリックかEnterで開き、BackSpaceで一つ上へ戻ります。F2キーか選択中の項目のクリックで名前を変更し、Deleteキーで削除します。</source>
        <translation>选择[连接目标]并按[连接]后，终端的文件夹显示在右侧。
在左侧选择PC的文件并按[→]，即发送到终端当前显示的文件夹；带文件夹图标的[→]可以指定发送目标文件夹。在右侧选择终端的文件并按[←]，即接收到PC的文件夹。也可以把文件拖放到本画面上发送。
双击或按Enter打开文件夹，按BackSpace返回上一级。按F2键或单击已选中的项目可重命名，按Delete键删除。</translation>
    </message>
    <message id="7016">
        <source>既に%1が存在します。上書きしますか？</source>
        <translation>%1 已存在。是否覆盖？</translation>
    </message>
    <message id="8500">
        <source>..\</source>
        <translation>..\</translation>
    </message>
    <message id="8501">
        <source>.\</source>
        <translation>.\</translation>
    </message>
    <message id="D133.1008">
        <source>切断</source>
        <translation>断开</translation>
    </message>
    <message id="D133.1029">
        <source>接続</source>
        <translation>连接</translation>
    </message>
    <message id="D133.1042">
        <source>説明</source>
        <translation>说明</translation>
    </message>
    <message id="D133.1050">
        <source>トップへ</source>
        <translation>返回首页</translation>
    </message>
    <message id="D133.1051">
        <source>接続先</source>
        <translation>连接目标</translation>
    </message>
    <message id="D133.1053">
        <source>PC</source>
        <translation>PC</translation>
    </message>
    <message id="D133.1055">
        <source>参照...</source>
        <translation>浏览...</translation>
    </message>
    <message id="D133.1056">
        <source>→</source>
        <translation>→</translation>
    </message>
    <message id="D133.1057">
        <source>←</source>
        <translation>←</translation>
    </message>
    <message id="D133.1058">
        <source>フォルダ：</source>
        <translation>文件夹：</translation>
    </message>
    <message id="D133.1059">
        <source>端末</source>
        <translation>终端</translation>
    </message>
    <message id="D133.1065">
        <source>→</source>
        <translation>→</translation>
    </message>
    <message id="D133.1185">
        <source>フォルダ：</source>
        <translation>文件夹：</translation>
    </message>
</context>
</TS>
