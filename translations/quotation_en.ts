<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>SlotFornecedor</name>
    <message>
        <source>dias a contar da Data Emissão da O.C.</source>
        <translation>days from the P.O. Issue Date</translation>
    </message>
    <message>
        <source>dias a contar da Data Aprovação da O.C.</source>
        <translation>days from the P.O. Approval Date</translation>
    </message>
    <message>
        <source>dias a contar da Data Envio da O.C.</source>
        <translation>days from the P.O. Sending Date</translation>
    </message>
    <message>
        <source>dias</source>
        <translation>days</translation>
    </message>
    <message>
        <source>Dados do fornecedor</source>
        <translation>Supplier data</translation>
    </message>
    <message>
        <source>Excluir Participante</source>
        <translation>Remove Participant</translation>
    </message>
    <message>
        <source>Pesquisar local de entrega (F3)</source>
        <translation>Search delivery place (F3)</translation>
    </message>
    <message>
        <source>Cadastrar Condições de Pagamento</source>
        <translation>Register Payment Terms</translation>
    </message>
    <message>
        <source>Pesquisar moeda (F3)</source>
        <translation>Search currency (F3)</translation>
    </message>
    <message>
        <source>Alterar Observações</source>
        <translation>Change Remarks</translation>
    </message>
    <message>
        <source>Anexo</source>
        <translation>Attachment</translation>
    </message>
    <message>
        <source>Anexar documento</source>
        <translation>Attach document</translation>
    </message>
    <message>
        <source>Excluir documento</source>
        <translation>Remove document</translation>
    </message>
    <message>
        <source>Enviar Proposta</source>
        <translation>Send Proposal</translation>
    </message>
    <message>
        <source>Enviar por E-mail a Proposta Compra</source>
        <translation>E-mail the Purchase Proposal</translation>
    </message>
    <message>
        <source>Encerrar Cotação</source>
        <translation>Close Quotation</translation>
    </message>
    <message>
        <source>Existem Créditos...</source>
        <translation>There are Credits...</translation>
    </message>
    <message>
        <source>O fornecedor tem créditos a identificar</source>
        <translation>The supplier has credits to identify</translation>
    </message>
    <message>
        <source>Alterar Vencedor</source>
        <translation>Change Winner</translation>
    </message>
    <message>
        <source>Alterar o vencedor</source>
        <translation>Change the winner</translation>
    </message>
    <message>
        <source>Adicionar Vencedor</source>
        <translation>Add Winner</translation>
    </message>
    <message>
        <source>Adicionar/Remover Vencedor</source>
        <translation>Add/Remove Winner</translation>
    </message>
    <message>
        <source>Disp.</source>
        <translation>Avail.</translation>
    </message>
    <message>
        <source>Unitário</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>%ICMS</source>
        <translation>%ICMS</translation>
    </message>
    <message>
        <source>IPI</source>
        <translation>IPI</translation>
    </message>
    <message>
        <source>ST</source>
        <translation>ST</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Acresc</source>
        <translation>Surch.</translation>
    </message>
    <message>
        <source>Desc</source>
        <translation>Disc.</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Brand</translation>
    </message>
    <message>
        <source>Emitente</source>
        <translation>Issuer</translation>
    </message>
    <message>
        <source>Destinatário</source>
        <translation>Recipient</translation>
    </message>
    <message>
        <source>A Retirar</source>
        <translation>Pick Up</translation>
    </message>
    <message>
        <source>Cotação encerrada</source>
        <translation>Quotation closed</translation>
    </message>
    <message>
        <source>Fornecedor finalizou digitação</source>
        <translation>Supplier finished typing</translation>
    </message>
    <message>
        <source>Liberado para digitação de preços</source>
        <translation>Released for price entry</translation>
    </message>
    <message>
        <source>Desfazer Encerramento Cotação</source>
        <translation>Undo Quotation Closing</translation>
    </message>
    <message>
        <source>Imprimir Proposta</source>
        <translation>Print Proposal</translation>
    </message>
    <message>
        <source>Imprimir a Proposta Compra</source>
        <translation>Print the Purchase Proposal</translation>
    </message>
    <message>
        <source>Enviar Convite</source>
        <translation>Send Invitation</translation>
    </message>
    <message>
        <source>Enviar Convite por E-mail da Proposta Compra</source>
        <translation>E-mail an Invitation for the Purchase Proposal</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompra</name>
    <message>
        <source>Recebimento em Atraso</source>
        <translation>Late Receipt</translation>
    </message>
    <message>
        <source>Recebimento Parcial</source>
        <translation>Partial Receipt</translation>
    </message>
    <message>
        <source>Recebimento Integral</source>
        <translation>Fully Received</translation>
    </message>
    <message>
        <source>Compra de Suprimentos</source>
        <translation>Supplies Purchasing</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Locate</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Locates a record</translation>
    </message>
    <message>
        <source>En&amp;viar O.C.</source>
        <translation>Se&amp;nd P.O.</translation>
    </message>
    <message>
        <source>Enviar a(s) orden(s) de compra do processo selecionado</source>
        <translation>Send the purchase order(s) of the selected process</translation>
    </message>
    <message>
        <source>Histórico Prorrogação</source>
        <translation>Extension History</translation>
    </message>
    <message>
        <source>Histórico de Prorrogação do processo selecionado</source>
        <translation>Extension history of the selected process</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>a</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Pendente</source>
        <translation>Pending</translation>
    </message>
    <message>
        <source>Liberado Aprovação</source>
        <translation>Released for Approval</translation>
    </message>
    <message>
        <source>Aprovado</source>
        <translation>Approved</translation>
    </message>
    <message>
        <source>Reprovado</source>
        <translation>Rejected</translation>
    </message>
    <message>
        <source>Aguardando Recebimento</source>
        <translation>Awaiting Receipt</translation>
    </message>
    <message>
        <source>Recebidas</source>
        <translation>Received</translation>
    </message>
    <message>
        <source>Baixadas</source>
        <translation>Written Off</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Mês</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Processo</source>
        <translation>Process</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Redespacho</source>
        <translation>Re-dispatch</translation>
    </message>
    <message>
        <source>Contrato</source>
        <translation>Contract</translation>
    </message>
    <message>
        <source>Abertura</source>
        <translation>Opened</translation>
    </message>
    <message>
        <source>Cotações</source>
        <translation>Quotations</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Local Entrega</source>
        <translation>Delivery Place</translation>
    </message>
    <message>
        <source>Orden(s) Compra</source>
        <translation>Purchase Order(s)</translation>
    </message>
    <message>
        <source>Total: ,0</source>
        <translation>Total: ,0</translation>
    </message>
    <message>
        <source>Erro ao comunicar com o servidor referente ao Processo WEB!</source>
        <translation>Error communicating with the server of the WEB Process!</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalhe</name>
    <message>
        <source>ATENÇÃO: Não existe(m) Fornecedor(es) Selecionado(s).</source>
        <translation>ATTENTION: There is no Supplier Selected.</translation>
    </message>
    <message>
        <source>Não foi possível criar uma pasta temporária: %1</source>
        <translation>Could not create a temporary folder: %1</translation>
    </message>
    <message>
        <source>É necessário informar os Prazos! </source>
        <translation>The terms must be given! </translation>
    </message>
    <message>
        <source>Cotação já Desfeita por Outro Usuário! Por favor, saia e entre novamente neste Processo de Compra para Atualizar a sua tela! </source>
        <translation>Quotation already reopened by another user! Please leave and enter this Purchase Process again to refresh your screen! </translation>
    </message>
    <message>
        <source>É necessário digitar os valores dos materiais !</source>
        <translation>The prices of the materials must be typed!</translation>
    </message>
    <message>
        <source>Cotação já encerrada por Outro Usuário! Por favor, saia e entre novamente neste Processo de Compra para Atualizar a sua tela! </source>
        <translation>Quotation already closed by another user! Please leave and enter this Purchase Process again to refresh your screen! </translation>
    </message>
    <message>
        <source>Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! </source>
        <translation>Please leave and enter this Purchase Process again to refresh your screen! </translation>
    </message>
    <message>
        <source>Não é possível Fechar a Compra sem antes Apurar o Vencedor! </source>
        <translation>The purchase cannot be closed before the winners are determined! </translation>
    </message>
    <message>
        <source>Esta Compra já foi reaberta por outro usuário! </source>
        <translation>This purchase was already reopened by another user! </translation>
    </message>
    <message>
        <source>Esta Compra já foi fechada por outro usuário! </source>
        <translation>This purchase was already closed by another user! </translation>
    </message>
    <message>
        <source>Deseja reabrir a compra?</source>
        <translation>Reopen the purchase?</translation>
    </message>
    <message>
        <source>Deseja fechar a compra?</source>
        <translation>Close the purchase?</translation>
    </message>
    <message>
        <source>Os participantes (%1) ainda não encerraram a cotação !</source>
        <translation>The participants (%1) have not closed their quotation yet!</translation>
    </message>
    <message>
        <source>! Atenção! Não é possível fechar a compra sem os itens informados! </source>
        <translation>Attention! The purchase cannot be closed without its items! </translation>
    </message>
    <message>
        <source>O Vencedor já foi apurado por outro usuário! Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! </source>
        <translation>The Winner was already determined by another user! Please leave and enter this Purchase Process again to Refresh your screen! </translation>
    </message>
    <message>
        <source>O processo de cancelamento da Apuração do Vencedor já foi feito por outro usuário! Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! </source>
        <translation>The cancellation of the Winner Determination was already done by another user! Please leave and enter this Purchase Process again to Refresh your screen! </translation>
    </message>
    <message>
        <source>Os participantes (%1) ainda não encerraram a cotação !</source>
        <translation>The participants (%1) have not closed the quotation yet !</translation>
    </message>
    <message>
        <source>Deseja apurar o vencedor deste processo de compra ?</source>
        <translation>Do you want to determine the winner of this purchase process ?</translation>
    </message>
    <message>
        <source>ATENÇÃO: Não foi digitado valor em nenhuma cotação para o material %1.</source>
        <translation>ATTENTION: No value was typed in any quotation for material %1.</translation>
    </message>
    <message>
        <source>ATENÇÃO. De acordo com o valor das cotações deste processo será necessário haver %1 fornecedores participantes. Por favor, adicione mais participantes ao processo para prosseguir</source>
        <translation>ATTENTION. By the value of this process's quotations %1 participating suppliers are needed. Please add more participants to the process to go on</translation>
    </message>
    <message>
        <source>ATENÇÃO. Não foi possível obter o Vendedor para o Material (%1-%2, não há fornecedor(es) informado(s) com homologação BRC Vigente.</source>
        <translation>ATTENTION. No Vendor could be found for Material (%1-%2, there is no supplier with a BRC homologation in force.</translation>
    </message>
    <message>
        <source>Deseja cancelar o processo de apuração do vencedor deste processo de compra ?</source>
        <translation>Do you want to cancel the winner determination of this purchase process ?</translation>
    </message>
    <message>
        <source>Este fornecedor não poderá ser o vencedor, pois não foram digitados os valores para o mesmo !</source>
        <translation>This supplier cannot be the winner, as no values were typed for it !</translation>
    </message>
    <message>
        <source>Detalhes Compra de Suprimentos</source>
        <translation>Supplies Purchasing Details</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Local Entrega</source>
        <translation>Delivery Place</translation>
    </message>
    <message>
        <source>Enviar Convites</source>
        <translation>Send Invitations</translation>
    </message>
    <message>
        <source>Detalhes do item</source>
        <translation>Item details</translation>
    </message>
    <message>
        <source>Prazo Entrega</source>
        <translation>Delivery Term</translation>
    </message>
    <message>
        <source>Validade</source>
        <translation>Valid Until</translation>
    </message>
    <message>
        <source>Prazo Pagamento</source>
        <translation>Payment Term</translation>
    </message>
    <message>
        <source>Moeda</source>
        <translation>Currency</translation>
    </message>
    <message>
        <source>Frete por Conta</source>
        <translation>Freight Paid By</translation>
    </message>
    <message>
        <source>Valor Frete</source>
        <translation>Freight Value</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Desconto</source>
        <translation>Discount</translation>
    </message>
    <message>
        <source>Acréscimo</source>
        <translation>Surcharge</translation>
    </message>
    <message>
        <source>Formato Envio</source>
        <translation>Sending Format</translation>
    </message>
    <message>
        <source>Dados do fornecedor</source>
        <translation>Supplier data</translation>
    </message>
    <message>
        <source>Créditos do fornecedor</source>
        <translation>Supplier credits</translation>
    </message>
    <message>
        <source>Localiza</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Atualiza Tela</source>
        <translation>Refresh Screen</translation>
    </message>
    <message>
        <source>Enviar convites da orden de compra </source>
        <translation>Send the purchase order invitations </translation>
    </message>
    <message>
        <source>&amp;Obter Vencedor</source>
        <translation>&amp;Get Winner</translation>
    </message>
    <message>
        <source>Limpar Venced&amp;or</source>
        <translation>Clear Winn&amp;er</translation>
    </message>
    <message>
        <source>&amp;Reabrir Compra</source>
        <translation>&amp;Reopen Purchase</translation>
    </message>
    <message>
        <source>&amp;Fechar Compra</source>
        <translation>Close &amp;Purchase</translation>
    </message>
    <message>
        <source>Processo Compra</source>
        <translation>Purchase Process</translation>
    </message>
    <message>
        <source>Data Abertura</source>
        <translation>Opening Date</translation>
    </message>
    <message>
        <source>Pesquisar local de entrega (F3)</source>
        <translation>Search delivery place (F3)</translation>
    </message>
    <message>
        <source>Redespacho</source>
        <translation>Re-dispatch</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Contrato</source>
        <translation>Contract</translation>
    </message>
    <message>
        <source>Ordem Compra</source>
        <translation>Purchase Order</translation>
    </message>
    <message>
        <source>Inicio dos Fornecedores</source>
        <translation>First Suppliers</translation>
    </message>
    <message>
        <source>Final dos Fornecedores</source>
        <translation>Last Suppliers</translation>
    </message>
    <message>
        <source>Incluir Solicitação</source>
        <translation>Add Request</translation>
    </message>
    <message>
        <source>Excluir Solicitação</source>
        <translation>Remove Request</translation>
    </message>
    <message>
        <source>Incluir Participante</source>
        <translation>Add Participant</translation>
    </message>
    <message>
        <source>Materiais</source>
        <translation>Materials</translation>
    </message>
    <message>
        <source>Valor Ideal</source>
        <translation>Ideal Value</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Anexar documento</source>
        <translation>Attach document</translation>
    </message>
    <message>
        <source>Excluir documento</source>
        <translation>Remove document</translation>
    </message>
    <message>
        <source>Alterar Observações</source>
        <translation>Change Remarks</translation>
    </message>
    <message>
        <source>Não é possível alterar os dados, a cotação está encerrada!</source>
        <translation>The data cannot be changed, the quotation is closed!</translation>
    </message>
    <message>
        <source>Deseja excluir o participante %1 ?</source>
        <translation>Remove the participant %1 ?</translation>
    </message>
    <message>
        <source>Excluindo participante. Por favor aguarde...</source>
        <translation>Removing participant. Please wait...</translation>
    </message>
    <message>
        <source>Impresso</source>
        <translation>Printed</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Web</source>
        <translation>Web</translation>
    </message>
    <message>
        <source>Carregando dados. Por favor aguarde...</source>
        <translation>Loading data. Please wait...</translation>
    </message>
    <message>
        <source>%1: esta função ainda não está disponível nesta versão.</source>
        <translation>%1: this function is not available in this version yet.</translation>
    </message>
    <message>
        <source>Tipo imposto inválido. Os valores permitidos são "%" e "$" !</source>
        <translation>Invalid tax type. The allowed values are "%" and "$"!</translation>
    </message>
    <message>
        <source>A unidade de medida informada não está cadastrada para o material %1!</source>
        <translation>The unit of measure entered is not registered for material %1!</translation>
    </message>
    <message>
        <source>Por favor informe uma unidade válida ou cadastre-a no Cadastro de Materiais, aba Compras , grupo Conversão de Unidades!</source>
        <translation>Please enter a valid unit or register it in the Materials register, Purchasing tab, Unit Conversion group!</translation>
    </message>
    <message>
        <source>ATENÇÃO! Já existe(m) item(s) rastreado(s) e não é permitido inserir um item não rastreado. Por favor verifique.</source>
        <translation>ATTENTION! There are tracked items and an untracked item is not allowed. Please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Já existe(m) item(s) não rastreado(s) e não é permitido inserir um item rastreado. Por favor verifique.</source>
        <translation>ATTENTION! There are untracked items and a tracked item is not allowed. Please check.</translation>
    </message>
    <message>
        <source>Não é possível alterar o valor do item, pois o mesmo é de origem de um contrato!</source>
        <translation>The item price cannot be changed: it comes from a contract!</translation>
    </message>
    <message>
        <source>Os valores nesta moeda não entram na comparação de preços até que a cotação seja cadastrada.</source>
        <translation>Prices in this currency stay out of the price comparison until its rate is registered.</translation>
    </message>
    <message>
        <source>Código: </source>
        <translation>Code: </translation>
    </message>
    <message>
        <source>Descrição: </source>
        <translation>Description: </translation>
    </message>
    <message>
        <source>Solicitante: </source>
        <translation>Requester: </translation>
    </message>
    <message>
        <source>Marca Solicitada: </source>
        <translation>Requested Brand: </translation>
    </message>
    <message>
        <source> maior que o ideal</source>
        <translation> above the ideal</translation>
    </message>
    <message>
        <source> menor que o ideal</source>
        <translation> below the ideal</translation>
    </message>
    <message>
        <source>A Data de Validade deve ser maior ou igual a data atual! </source>
        <translation>The Validity Date must be today or later! </translation>
    </message>
    <message>
        <source>O total da proposta de %1 ficou negativo (%2). Confira o desconto, o acréscimo, o frete e os valores dos itens; a proposta não foi gravada.</source>
        <translation>The proposal total of %1 is below zero (%2). Check the discount, the surcharge, the freight and the item prices; the proposal was not saved.</translation>
    </message>
    <message>
        <source>Prazo Pagamento não localizado para o Fornecedor!</source>
        <translation>Payment Term not found for the Supplier!</translation>
    </message>
    <message>
        <source>Deseja excluir a solicitação?</source>
        <translation>Do you want to remove the request?</translation>
    </message>
    <message>
        <source>Itens de Solicitações originados de Lote são agrupados e não poderão ser excluídos individualmente. Ao confirmar, todos os itens relacionadas ao Lote serão excluídos! Deseja continuar?</source>
        <translation>Items of Requests from a Batch are grouped and cannot be removed one by one. On confirming, every item of the Batch will be removed! Do you want to continue?</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraHistorico</name>
    <message>
        <source>Histórico de Alterações Efetuadas</source>
        <translation>History of Changes Made</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Valor Anterior</source>
        <translation>Previous Value</translation>
    </message>
    <message>
        <source>Valor Novo</source>
        <translation>New Value</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheJustificativa</name>
    <message>
        <source>Digite a justificativa para mudar o vencedor da proposta de compra</source>
        <translation>Type the justification for changing the winner of the purchase proposal</translation>
    </message>
    <message>
        <source>Deseja mudar o vencedor do material %1 ?</source>
        <translation>Do you want to change the winner of material %1 ?</translation>
    </message>
    <message>
        <source>A justificativa deve ter no minimo 15 caracteres</source>
        <translation>The justification must have at least 15 characters</translation>
    </message>
    <message>
        <source>Justificativa</source>
        <translation>Justification</translation>
    </message>
    <message>
        <source>Justificativa - %1</source>
        <translation>Justification - %1</translation>
    </message>
    <message>
        <source>Digite a justificativa para informar quantidade diferente da solicitada</source>
        <translation>Type the justification for a quantity other than the requested one</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Deseja realmente informar uma quantidade diferente da solicitada do material %1 ?</source>
        <translation>Do you really want a quantity other than the requested one for material %1 ?</translation>
    </message>
    <message>
        <source>É necessário informar a justificativa!</source>
        <translation>A justification is required!</translation>
    </message>
    <message>
        <source>A justificativa deve ter no mínimo 15 caracteres</source>
        <translation>The justification must have at least 15 characters</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheParticipante</name>
    <message>
        <source>Adiciona Participante na Cotação de Compra</source>
        <translation>Add Participant to the Purchase Quotation</translation>
    </message>
    <message>
        <source>Sugeridos</source>
        <translation>Suggested</translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>All</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>P&amp;esquisar</source>
        <translation>S&amp;earch</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Supplier</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>Nome Fantasia</source>
        <translation>Trade Name</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <source>CPF/CNPJ</source>
        <translation>CPF/CNPJ</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Containing</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Starting with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ending with</translation>
    </message>
    <message>
        <source>Selecione pelo menos um Fornecedor</source>
        <translation>Select at least one Supplier</translation>
    </message>
    <message>
        <source>Adicionando fornecedor(es). Por favor aguarde...</source>
        <translation>Adding supplier(s). Please wait...</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheFornecedor</name>
    <message>
        <source>Detalhes Participante</source>
        <translation>Participant Details</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>Nome Fantasia</source>
        <translation>Trade Name</translation>
    </message>
    <message>
        <source>Telefone</source>
        <translation>Phone</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Vendedor</source>
        <translation>Salesman</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>Os dados deste fornecedor foram alterados por outro usuário depois que esta janela os leu. Feche a janela e abra-a novamente para ver os dados atuais.</source>
        <translation>This supplier's data were changed by another user after this window read them. Close the window and open it again to see the current data.</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheSolicitacao</name>
    <message>
        <source>Adiciona Solicitação na Cotação de Compra</source>
        <translation>Add Request to the Purchase Quotation</translation>
    </message>
    <message>
        <source>&amp;Adicionar</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Detalhe Solicitação</source>
        <translation>Request &amp;Detail</translation>
    </message>
    <message>
        <source>Últimas &amp;Compras</source>
        <translation>Last &amp;Purchases</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filters the data</translation>
    </message>
    <message>
        <source>E&amp;mpresa</source>
        <translation>Co&amp;mpany</translation>
    </message>
    <message>
        <source> Estoque</source>
        <translation> Stock</translation>
    </message>
    <message>
        <source> Aplicação Direta</source>
        <translation> Direct Application</translation>
    </message>
    <message>
        <source> Itens Sem Contrato</source>
        <translation> Items Without Contract</translation>
    </message>
    <message>
        <source> Itens Com Contrato</source>
        <translation> Items With Contract</translation>
    </message>
    <message>
        <source>Família / Grupo</source>
        <translation>Family / Group</translation>
    </message>
    <message>
        <source>Solicitações Agrupadas</source>
        <translation>Grouped Requests</translation>
    </message>
    <message>
        <source> Solicitações de Compra Pendentes </source>
        <translation> Pending Purchase Requests </translation>
    </message>
    <message>
        <source>(0) &lt;Todas&gt;</source>
        <translation>(0) &lt;All&gt;</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Family</translation>
    </message>
    <message>
        <source>Nome Família</source>
        <translation>Family Name</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Nome Grupo</source>
        <translation>Group Name</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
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
        <source>No Solicitação</source>
        <translation>Request No</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Request</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Nome Material</source>
        <translation>Material Name</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Direct Application</translation>
    </message>
    <message>
        <source>Prioridade</source>
        <translation>Priority</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Brand</translation>
    </message>
    <message>
        <source>Funcionário</source>
        <translation>Employee</translation>
    </message>
    <message>
        <source>Nome Funcionário</source>
        <translation>Employee Name</translation>
    </message>
    <message>
        <source>Uso Interno</source>
        <translation>Internal Use</translation>
    </message>
    <message>
        <source>Padrão</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>Console</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Batch</translation>
    </message>
    <message>
        <source>Não</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Selecione pelo menos uma Solicitação</source>
        <translation>Select at least one Request</translation>
    </message>
    <message>
        <source>Adicionando material(is). Por favor aguarde...</source>
        <translation>Adding material(s). Please wait...</translation>
    </message>
    <message>
        <source>Solicitações de Compra originadas de Lote são agrupadas e não poderão ser inseridas individualmente. Ao confirmar, todas as Solicitações relacionadas ao Lote serão incluídas! Deseja continuar?</source>
        <translation>Purchase Requests from a Batch are grouped and cannot be added one by one. On confirming, every Request of the Batch will be added! Do you want to continue?</translation>
    </message>
    <message>
        <source>ATENÇÃO! Já existe(m) item(s) rastreado(s) e não é permitido inserir um item não rastreado. Por favor verifique.</source>
        <translation>ATTENTION! There are tracked items already and an untracked item may not be added. Please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Já existe(m) item(s) não rastreado(s) e não é permitido inserir um item rastreado. Por favor verifique.</source>
        <translation>ATTENTION! There are untracked items already and a tracked item may not be added. Please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não é permitido inserir um item rastreado pois existe(m) fornecedor(es) com homologação BRC não vigente . Por favor verifique.</source>
        <translation>ATTENTION! A tracked item may not be added since there are suppliers whose BRC homologation is not in force . Please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO! O Tipo de Material </source>
        <translation>ATTENTION! The Material Type </translation>
    </message>
    <message>
        <source> não está homologado para o fornecedor </source>
        <translation> is not homologated for the supplier </translation>
    </message>
    <message>
        <source>. Por favor verifique.</source>
        <translation>. Please check.</translation>
    </message>
    <message>
        <source>Não é permitido misturar solicitações de compras de "Aplicação Direta" e "Estoque"  no memso processo de compras</source>
        <translation>"Direct Application" and "Stock" purchase requests may not be mixed  in the same purchase process</translation>
    </message>
    <message>
        <source>Essa solicitação não pode ser incluída no processo de compras porque não possui Regras de Alçada de compras tipo "Estoque" para a Família: </source>
        <translation>This request cannot be added to the purchase process because it has no "Stock" purchase Approval Rules for the Family: </translation>
    </message>
    <message>
        <source> e o </source>
        <translation> and the </translation>
    </message>
    <message>
        <source>Grupo: </source>
        <translation>Group: </translation>
    </message>
    <message>
        <source>Essa solicitação não pode ser incluída no processo de compras porque a Regra de Alçada para a Família </source>
        <translation>This request cannot be added to the purchase process because the Approval Rule for the Family </translation>
    </message>
    <message>
        <source> e Grupo </source>
        <translation> and Group </translation>
    </message>
    <message>
        <source> diverge da regra dos ítens já incluídos!</source>
        <translation> differs from the rule of the items already added!</translation>
    </message>
    <message>
        <source>Essa solicitação não pode ser incluída no processo de compras porque a Regra de Alçada (POR VALOR) para a Família </source>
        <translation>This request cannot be added to the purchase process because the Approval Rule (BY VALUE) for the Family </translation>
    </message>
    <message>
        <source>Essa solicitação não pode ser incluída no processo de compras porque não possui Regras de Alçada de compras tipo "Aplicação Direta" para o</source>
        <translation>This request cannot be added to the purchase process because it has no "Direct Application" purchase Approval Rules for the</translation>
    </message>
    <message>
        <source>Objeto de Custo: </source>
        <translation>Cost Object: </translation>
    </message>
    <message>
        <source>Essa solicitação não pode ser incluída no processo de compras porque a Regra de Alçada para o Objeto de Custo </source>
        <translation>This request cannot be added to the purchase process because the Approval Rule for the Cost Object </translation>
    </message>
    <message>
        <source>Essa solicitação não pode ser incluída no processo de compras porque a Regra de Alçada (POR VALOR) para o Objeto de Custo </source>
        <translation>This request cannot be added to the purchase process because the Approval Rule (BY VALUE) for the Cost Object </translation>
    </message>
    <message>
        <source>Não é possivel adicionar todos os fornecedores com contrato automaticamente, pois ultrapassa o limite máximo de 5 fornecedores na cotação. Por favor, adicione manualmente!</source>
        <translation>The suppliers with a contract cannot all be added automatically, since that exceeds the limit of 5 suppliers in the quotation. Please add them by hand!</translation>
    </message>
    <message>
        <source>Existe fornecedor com contrato para esse material. Será incluso automaticamente.</source>
        <translation>There is a supplier with a contract for this material. It will be added automatically.</translation>
    </message>
    <message>
        <source>%1: esta função ainda não está disponível nesta versão.</source>
        <translation>%1: this function is not available in this version yet.</translation>
    </message>
</context>
</TS>
