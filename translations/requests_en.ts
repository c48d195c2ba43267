<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>SolicitacaoCompra</name>
    <message>
        <source>ATENÇÃO: O almoxarifado %1 não pertence a empresa %2, ou não pertence ao material %3! Por favor, verifique! </source>
        <translation>ATTENTION: Warehouse %1 does not belong to company %2, or does not hold material %3! Please check! </translation>
    </message>
    <message>
        <source>Operação não permitida! Almoxarifado %1 desativado para o Material %2! Verifique o cadastro de Materiais!</source>
        <translation>Operation not allowed! Warehouse %1 deactivated for Material %2! Check the Materials register!</translation>
    </message>
    <message>
        <source>Esta solicitação foi alterada por outro usuário depois que a tela foi aberta (aprovada, baixada, incluída em um processo de compra ou excluída). Nada foi gravado: feche a tela e abra a solicitação novamente.</source>
        <translation>Another user changed this request after the screen was opened (approved, written off, added to a purchase process or deleted). Nothing was saved: close the screen and open the request again.</translation>
    </message>
    <message>
        <source>Não é possível realizar esta operação com um material bloqueado !</source>
        <translation>This operation is not possible with a blocked material !</translation>
    </message>
    <message>
        <source>Material não pertence ao almoxarifado informado, verifique!</source>
        <translation>The material does not belong to the given warehouse, please check!</translation>
    </message>
    <message>
        <source>ATENÇÃO: Este material não possui uma unidade conversão default !</source>
        <translation>ATTENTION: This material has no default conversion unit !</translation>
    </message>
    <message>
        <source>Material não Existente !</source>
        <translation>Material does not Exist !</translation>
    </message>
    <message>
        <source>ATENÇÃO: Este material não está liberado para compra.</source>
        <translation>ATTENTION: This material is not released for purchase.</translation>
    </message>
    <message>
        <source>Por favor entre em contato com o Departamento de Compras.</source>
        <translation>Please contact the Purchasing Department.</translation>
    </message>
    <message>
        <source>ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! </source>
        <translation>ATTENTION: According to its identification, this material is not released for purchase ! </translation>
    </message>
    <message>
        <source>Não será possível comprar este material, pois o grupo do mesmo está desativado! </source>
        <translation>This material cannot be bought, as its group is deactivated! </translation>
    </message>
    <message>
        <source>ATENÇÃO: Objeto de custo não informado para o usuário corrente. Verifique!</source>
        <translation>ATTENTION: No cost object set for the current user. Please check!</translation>
    </message>
    <message>
        <source>ATENÇÃO: O usuário corrente não tem permissão para utilizar o objeto custo informado !</source>
        <translation>ATTENTION: The current user may not use the given cost object !</translation>
    </message>
    <message>
        <source>A quantidade deve ser maior ZERO !</source>
        <translation>The quantity must be greater than ZERO !</translation>
    </message>
    <message>
        <source>Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! </source>
        <translation>Cost Object not allowed for this Ledger Account! Check the Apportionment Table! </translation>
    </message>
    <message>
        <source>Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! </source>
        <translation>Invalid Ledger Account, not of the company or not visible to the Finance Module! It must be set up in the Chart of Accounts register! </translation>
    </message>
    <message>
        <source>Já existem Solicitações de Compra/Ordens de Compra pendentes deste material. Realmente deseja continuar? </source>
        <translation>There are already pending Purchase Requests/Purchase Orders of this material. Do you really want to continue? </translation>
    </message>
</context>
<context>
    <name>TF_Detalhe_Solicitacao_Compra2_Novo</name>
    <message>
        <source>Detalhe Solicitação de Compra</source>
        <translation>Purchase Request Detail</translation>
    </message>
    <message>
        <source>Geral</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Anexos</source>
        <translation>Attachments</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Request</translation>
    </message>
    <message>
        <source>Tipo Solicitação</source>
        <translation>Request Type</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Direct Application</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Familia</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Und.</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Brand</translation>
    </message>
    <message>
        <source>Prev. Entrega</source>
        <translation>Exp. Delivery</translation>
    </message>
    <message>
        <source>Prioridade Compra?</source>
        <translation>Purchase Priority?</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>Uso Interno</source>
        <translation>Internal Use</translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation>Requester</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Ordem Serviço</source>
        <translation>Service Order</translation>
    </message>
    <message>
        <source>Classificação Consumo</source>
        <translation>Consumption Classification</translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation>Cost Object</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger Account</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Budget Account</translation>
    </message>
    <message>
        <source>Consumo</source>
        <translation>Consumption</translation>
    </message>
    <message>
        <source>Pendências</source>
        <translation>Pending</translation>
    </message>
    <message>
        <source>Atual</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Mínimo</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Máximo</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Mês atual</source>
        <translation>This month</translation>
    </message>
    <message>
        <source>Mês anterior</source>
        <translation>Last month</translation>
    </message>
    <message>
        <source>Consumo Médio</source>
        <translation>Average Consumption</translation>
    </message>
    <message>
        <source>Solicitações Pendentes</source>
        <translation>Pending Requests</translation>
    </message>
    <message>
        <source>Ordens Pendentes</source>
        <translation>Pending Orders</translation>
    </message>
    <message>
        <source>Preço da última compra</source>
        <translation>Last purchase price</translation>
    </message>
    <message>
        <source>Para o material informado, o tipo de Aplicação deve ser Direta.</source>
        <translation>For the given material, the Application type must be Direct.</translation>
    </message>
    <message>
        <source>Não é possível realizar esta operação com um material bloqueado !</source>
        <translation>This operation is not possible with a blocked material !</translation>
    </message>
    <message>
        <source>Material não cadastrado para o almoxarifado informado ou não Existente !</source>
        <translation>Material not registered for the given warehouse or does not Exist !</translation>
    </message>
    <message>
        <source>Material não Existente !</source>
        <translation>Material does not Exist !</translation>
    </message>
    <message>
        <source>Usuário conectado não tem permissão para solicitar compra deste Material. Verificar permissão "Solicitar Compra" no cadastro de grupos de Família! !</source>
        <translation>The connected user may not request purchases of this Material. Check the "Request Purchase" permission in the Family groups register! !</translation>
    </message>
    <message>
        <source>ATENÇÃO: O Material informado não possui um estoque padrão cadastrado !</source>
        <translation>ATTENTION: The given Material has no standard stock registered !</translation>
    </message>
    <message>
        <source>Material imcompatível com o tipo de solicitação!</source>
        <translation>Material incompatible with the request type!</translation>
    </message>
    <message>
        <source>Para o tipo de soliticação ESTOQUE, somente serão aceitos materiais de estoque.</source>
        <translation>For STOCK requests, only stock materials are accepted.</translation>
    </message>
    <message>
        <source>ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! </source>
        <translation>ATTENTION: According to its identification, this material is not released for purchase ! </translation>
    </message>
    <message>
        <source>Não será possível comprar este material, pois o grupo do mesmo está desativado! </source>
        <translation>This material cannot be bought, as its group is deactivated! </translation>
    </message>
    <message>
        <source>Almoxarifado não cadastrado ou inativo no Sistema!</source>
        <translation>Warehouse not registered or inactive in the System!</translation>
    </message>
    <message>
        <source>Objeto de Custo Inexistente !</source>
        <translation>Cost Object does not Exist !</translation>
    </message>
    <message>
        <source>Objeto de Custo não esta Ativo!!</source>
        <translation>Cost Object is not Active!!</translation>
    </message>
    <message>
        <source>Conta contábil inexistente !</source>
        <translation>Ledger account does not exist !</translation>
    </message>
    <message>
        <source>Empenho Inexistente !</source>
        <translation>Budget Account does not Exist !</translation>
    </message>
    <message>
        <source>Empenho Desativado!!</source>
        <translation>Budget Account Deactivated!!</translation>
    </message>
    <message>
        <source>Código conta contábil informado não existe</source>
        <translation>The given ledger account code does not exist</translation>
    </message>
    <message>
        <source>Conta contábil inválida para esta empresa</source>
        <translation>Invalid ledger account for this company</translation>
    </message>
    <message>
        <source>Conta contábil inválida para o material informado (Material: %1).</source>
        <translation>Invalid ledger account for the given material (Material: %1).</translation>
    </message>
    <message>
        <source>Só serão permitidas o uso das contas contábeis configuradas na aba "Consumo" do cadastro do grupo deste material(Grupo: %1).</source>
        <translation>Only the ledger accounts set up on the "Consumption" tab of this material's group register are allowed(Group: %1).</translation>
    </message>
    <message>
        <source>Usuário não tem Permissão para esta Empresa! - Verifique!</source>
        <translation>User has no Permission for this Company! - Please check!</translation>
    </message>
    <message>
        <source>Funcionário Inexistente !</source>
        <translation>Employee does not Exist !</translation>
    </message>
    <message>
        <source>Ordem de Serviço Inexistente ou Encerrada!</source>
        <translation>Service Order does not exist or is Closed!</translation>
    </message>
    <message>
        <source>"%1" não é um código válido. Informe somente números.</source>
        <translation>"%1" is not a valid code. Type digits only.</translation>
    </message>
    <message>
        <source>"%1" não é uma quantidade válida.</source>
        <translation>"%1" is not a valid quantity.</translation>
    </message>
    <message>
        <source>É necessário informar o Empenho !</source>
        <translation>The Budget Account must be given !</translation>
    </message>
    <message>
        <source>Precisa digitar Solicitante !</source>
        <translation>The Requester must be typed !</translation>
    </message>
    <message>
        <source>Atenção! A Previsão de Entrega deve ser preenchida. Por favor, verifique!</source>
        <translation>Attention! The Expected Delivery must be filled in. Please check!</translation>
    </message>
    <message>
        <source>A data de solicitação (%1)
não pode ser maior do que a
data prevista para entrega (%2).</source>
        <translation>The request date (%1)
cannot be later than the
expected delivery date (%2).</translation>
    </message>
</context>
<context>
    <name>TF_Solicitacao_Compra2_Novo</name>
    <message>
        <source>Solicitação de Compra</source>
        <translation>Purchase Request</translation>
    </message>
    <message>
        <source>&amp;Legenda</source>
        <translation>&amp;Legend</translation>
    </message>
    <message>
        <source>Limpar Solicitação(ões)</source>
        <translation>Clear Request(s)</translation>
    </message>
    <message>
        <source>Executar consulta F9</source>
        <translation>Run query F9</translation>
    </message>
    <message>
        <source>Executar Consulta</source>
        <translation>Run Query</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Baixar</source>
        <translation>Write off</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Solicitação(ões)</source>
        <translation>Request(s)</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Aguardando Aprovação</source>
        <translation>Awaiting Approval</translation>
    </message>
    <message>
        <source>Aprovadas</source>
        <translation>Approved</translation>
    </message>
    <message>
        <source>Não Aprovadas</source>
        <translation>Not Approved</translation>
    </message>
    <message>
        <source>Em Compra</source>
        <translation>In Purchase</translation>
    </message>
    <message>
        <source>Compradas</source>
        <translation>Bought</translation>
    </message>
    <message>
        <source>Baixadas</source>
        <translation>Written off</translation>
    </message>
    <message>
        <source>Clique no registro e utilize Ctrl + A para seleção das solicitações</source>
        <translation>Click the record and use Ctrl + A to select the requests</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger Account</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Budget Account</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Nº Solicitação</source>
        <translation>Request No.</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Und.</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Obj. de Custo</source>
        <translation>Cost Obj.</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Data Aprovação</source>
        <translation>Approval Date</translation>
    </message>
    <message>
        <source>Usuário Aprovação</source>
        <translation>Approval User</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Direct Application</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>&amp;Cancelar baixa</source>
        <translation>&amp;Cancel write-off</translation>
    </message>
    <message>
        <source>&amp;Baixar</source>
        <translation>&amp;Write off</translation>
    </message>
    <message>
        <source>Tipo selecionado incorreto!! Selecione outro.</source>
        <translation>Wrong type selected!! Choose another.</translation>
    </message>
    <message>
        <source>Selecione a(s) solicitação(ões) primeiro!</source>
        <translation>Select the request(s) first!</translation>
    </message>
    <message>
        <source>A lista de solicitações deve ter somente números separados por vírgula. Nada foi alterado.</source>
        <translation>The request list must hold only numbers separated by commas. Nothing was changed.</translation>
    </message>
    <message>
        <source>Deseja baixar o(s) registro(s) selecionado(s) ?</source>
        <translation>Write off the selected record(s) ?</translation>
    </message>
    <message>
        <source>Deseja cancelar a(s) baixa(s) deste(s) registro(s) ?</source>
        <translation>Cancel the write-off(s) of these record(s) ?</translation>
    </message>
    <message>
        <source>Registro(s) não baixado(s)!</source>
        <translation>Record(s) not written off!</translation>
    </message>
    <message>
        <source>Baixa(s) cancelada(s)!</source>
        <translation>Write-off(s) not cancelled!</translation>
    </message>
    <message>
        <source>Registro(s) baixado(s)!!</source>
        <translation>Record(s) written off!!</translation>
    </message>
    <message>
        <source>Registro(s) cancelado(s)!!</source>
        <translation>Write-off(s) cancelled!!</translation>
    </message>
</context>
<context>
    <name>TF_Solicitacao_Compra2_Novo_Legenda</name>
    <message>
        <source>Baixadas</source>
        <translation>Written off</translation>
    </message>
    <message>
        <source>Não Aprovadas</source>
        <translation>Not Approved</translation>
    </message>
    <message>
        <source>Aprovadas</source>
        <translation>Approved</translation>
    </message>
    <message>
        <source>Aguardando Aprovação</source>
        <translation>Awaiting Approval</translation>
    </message>
    <message>
        <source>Em Compra</source>
        <translation>In Purchase</translation>
    </message>
    <message>
        <source>Compradas</source>
        <translation>Bought</translation>
    </message>
    <message>
        <source>Legenda</source>
        <translation>Legend</translation>
    </message>
</context>
<context>
    <name>TF_SolicitacoesPendentes</name>
    <message>
        <source>Solicitações Pendentes</source>
        <translation>Pending Requests</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
</context>
<context>
    <name>korva::solicitacao::AnexosSolicitacao</name>
    <message>
        <source>Adiciona Anexo</source>
        <translation>Add Attachment</translation>
    </message>
    <message>
        <source>Exclui Anexo</source>
        <translation>Delete Attachment</translation>
    </message>
    <message>
        <source>Visualizar Anexo</source>
        <translation>View Attachment</translation>
    </message>
    <message>
        <source>Visualiza Anexo</source>
        <translation>View Attachment</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Nome Arquivo</source>
        <translation>File Name</translation>
    </message>
    <message>
        <source>Envia p/ Fornecedor</source>
        <translation>Send to Supplier</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>O arquivo "%1" tem %2 MB e passa do limite de %3 MB por anexo dos parâmetros de compra. Nada foi anexado.</source>
        <translation>The file "%1" has %2 MB, above the limit of %3 MB per attachment of the purchase parameters. Nothing was attached.</translation>
    </message>
    <message>
        <source>Não foi possível ler o arquivo "%1": %2</source>
        <translation>Could not read the file "%1": %2</translation>
    </message>
    <message>
        <source>Deseja excluir o arquivo?</source>
        <translation>Delete the file?</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta temporária dos anexos.</source>
        <translation>Could not create the temporary folder of the attachments.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo "%1": %2</source>
        <translation>Could not write the file "%1": %2</translation>
    </message>
</context>
</TS>