<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Simplified Chinese texts of the listen screen. -->
<TS version="2.1" language="zh_CN" sourcelanguage="ja_JP">
<context>
    <name></name>
    <message id="7021">
        <source>設定を削除しますか？</source>
        <translation>删除设置吗？</translation>
    </message>
    <message id="4000">
        <source>待ち受けに使う接続先にチェックを付け、受信フォルダと送信フォルダを指定して［開始］を押してください。
端末から送られたファイルは受信フォルダに保存され、端末が要求したファイルは送信フォルダから送られます。
同じ名前のファイルがあるときの扱いは「受信時同名ファイル」で選びます。
設定は［保存］で保存され、［削除］で初期値に戻ります。</source>
        <translation>请勾选用于等待的连接目标，指定接收文件夹和发送文件夹，然后按［开始］。
终端发送的文件保存到接收文件夹，终端请求的文件从发送文件夹发送。
已有同名文件时的处理方式在“接收时同名文件”中选择。
按［保存］保存设置，按［删除］恢复初始值。</translation>
    </message>
    <message id="61206">
        <source>COM</source>
        <translation>COM</translation>
    </message>
    <message id="61207">
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message id="61208">
        <source>LAN</source>
        <translation>LAN</translation>
    </message>
    <message id="61209">
        <source>無線</source>
        <translation>无线</translation>
    </message>
    <message id="D134.1066">
        <source>接続先一覧</source>
        <translation>连接目标一览</translation>
    </message>
    <message id="D134.1080">
        <source>待ち受け状態で起動</source>
        <translation>以等待状态启动</translation>
    </message>
    <message id="D134.1068">
        <source>受信フォルダ</source>
        <translation>接收文件夹</translation>
    </message>
    <message id="D134.1070">
        <source>参照...</source>
        <translation>浏览...</translation>
    </message>
    <message id="D134.1071">
        <source>端末名毎にサブフォルダがある</source>
        <translation>按终端名分子文件夹</translation>
    </message>
    <message id="D134.1072">
        <source>受信時同名ファイル</source>
        <translation>接收时同名文件</translation>
    </message>
    <message id="D134.1073">
        <source>追加書き込み</source>
        <translation>追加写入</translation>
    </message>
    <message id="D134.1074">
        <source>名前を変えて保存</source>
        <translation>改名保存</translation>
    </message>
    <message id="D134.1075">
        <source>上書き</source>
        <translation>覆盖</translation>
    </message>
    <message id="D134.1076">
        <source>送信フォルダ</source>
        <translation>发送文件夹</translation>
    </message>
    <message id="D134.1078">
        <source>参照...</source>
        <translation>浏览...</translation>
    </message>
    <message id="D134.1116">
        <source>モデムを使用する</source>
        <translation>使用调制解调器</translation>
    </message>
    <message id="D134.1006">
        <source>開始</source>
        <translation>开始</translation>
    </message>
    <message id="D134.1033">
        <source>停止</source>
        <translation>停止</translation>
    </message>
    <message id="D134.1048">
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message id="D134.1051">
        <source>削除</source>
        <translation>删除</translation>
    </message>
    <message id="D134.1050">
        <source>トップへ</source>
        <translation>返回首页</translation>
    </message>
    <message id="D134.1042">
        <source>説明</source>
        <translation>说明</translation>
    </message>
    <message id="M182.32775">
        <source>すべて選択</source>
        <translation>全部选择</translation>
    </message>
    <message id="M182.32776">
        <source>すべて解除</source>
        <translation>全部取消</translation>
    </message>
    <message id="M182.32778">
        <source>ユニットの追加</source>
        <translation>添加单元</translation>
    </message>
</context>
</TS>
