<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Simplified Chinese texts of the service installer. -->
<TS version="2.1" language="zh_CN">
<context>
    <name></name>
    <message id="57344">
        <source>HX-Rシリーズ データ転送サービス インストーラ</source>
        <translation>HX-R系列 数据传送服务 安装程序</translation>
    </message>
    <message id="57345">
        <source>HX-R Series Data Transfer Server Service</source>
        <translation>HX-R Series Data Transfer Server Service</translation>
    </message>
    <message id="57346">
        <source>HX-R Series Data Transfer Service</source>
        <translation>HX-R Series Data Transfer Service</translation>
    </message>
    <message id="57347">
        <source>HxrTransferService</source>
        <translation>HxrTransferService</translation>
    </message>
    <message id="57348">
        <source>HXR-FTSS</source>
        <translation>HXR-FTSS</translation>
    </message>
    <message id="1">
        <source>データ転送サービスのインストールに失敗しました。

以下のような原因が考えられます。
・既に同名のサービスがインストールされている。
・インストールするための権限がない。
ご使用のPCの管理者にご確認ください。</source>
        <translation>数据传送服务安装失败。

可能的原因如下:
・已安装同名的服务。
・没有安装的权限。
请向本电脑的管理员确认。</translation>
    </message>
    <message id="2">
        <source>データ転送サービスのインストールが終了しました。
データ転送サービスを開始してください。

お使いのPCでセキュリティソフト（Windows標準の”Windowsファイアウォール”を含む）によるパケットフィルタリングを実施している場合、
本アプリケーションに対するフィルタリングを解除してください。</source>
        <translation>数据传送服务安装完成。
请启动数据传送服务。

如果本电脑的安全软件(包括标准防火墙)进行数据包过滤,
请解除对本应用程序的过滤。</translation>
    </message>
    <message id="3">
        <source>データ転送サービスのアンインストールに失敗しました。

以下のような原因が考えられます。
・誤ったサービス名を指定している。
・既にアンインストールされている。
・アンインストールするための権限がない。
ご使用のPCの管理者にご確認ください。</source>
        <translation>数据传送服务卸载失败。

可能的原因如下:
・指定的服务名错误。
・已经卸载。
・没有卸载的权限。
请向本电脑的管理员确认。</translation>
    </message>
    <message id="4">
        <source>データ転送サービスのアンインストールを終了しました。</source>
        <translation>数据传送服务卸载完成。</translation>
    </message>
    <message id="5">
        <source>データ転送サービスをアンインストールします。
データ転送サービスが起動中の場合は、停止してください。</source>
        <translation>将卸载数据传送服务。
如果数据传送服务正在运行,请先停止。</translation>
    </message>
    <message id="63200">
        <source>この操作には管理者(root)権限が必要です。</source>
        <translation>此操作需要管理员(root)权限。</translation>
    </message>
    <message id="63201">
        <source>サービス名に使用できない文字が含まれています。</source>
        <translation>服务名中含有不能使用的字符。</translation>
    </message>
    <message id="63202">
        <source>サービスプログラム(%1)が見つかりません。</source>
        <translation>找不到服务程序(%1)。</translation>
    </message>
    <message id="63203">
        <source>使い方:
  HxrServiceSetup install [--name 名前] [--manual] [--start] [--root フォルダ]
  HxrServiceSetup uninstall [--name 名前] [--purge] [--root フォルダ]
  HxrServiceSetup --help
引数なしで起動するとダイアログを表示します。
終了コード: 0 完了、1 失敗、2 使い方の誤り、3 インストール済み/未インストール、4 root権限が必要</source>
        <translation>用法:
  HxrServiceSetup install [--name 名称] [--manual] [--start] [--root 文件夹]
  HxrServiceSetup uninstall [--name 名称] [--purge] [--root 文件夹]
  HxrServiceSetup --help
不带参数启动时显示对话框。
退出码: 0 完成, 1 失败, 2 用法错误, 3 已安装/未安装, 4 需要root权限</translation>
    </message>
    <message id="D102.S1">
        <source>サービス名</source>
        <translation>服务名</translation>
    </message>
    <message id="D102.1006">
        <source>自動</source>
        <translation>自动</translation>
    </message>
    <message id="D102.1007">
        <source>手動</source>
        <translation>手动</translation>
    </message>
    <message id="D102.1008">
        <source>スタートアップの種類</source>
        <translation>启动类型</translation>
    </message>
    <message id="D102.1002">
        <source>インストール</source>
        <translation>安装</translation>
    </message>
    <message id="D102.1003">
        <source>アンインストール</source>
        <translation>卸载</translation>
    </message>
</context>
</TS>
