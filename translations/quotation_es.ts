<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>SlotFornecedor</name>
    <message>
        <source>dias a contar da Data Emissão da O.C.</source>
        <translation>días a contar de la Fecha de Emisión de la O.C.</translation>
    </message>
    <message>
        <source>dias a contar da Data Aprovação da O.C.</source>
        <translation>días a contar de la Fecha de Aprobación de la O.C.</translation>
    </message>
    <message>
        <source>dias a contar da Data Envio da O.C.</source>
        <translation>días a contar de la Fecha de Envío de la O.C.</translation>
    </message>
    <message>
        <source>dias</source>
        <translation>días</translation>
    </message>
    <message>
        <source>Dados do fornecedor</source>
        <translation>Datos del proveedor</translation>
    </message>
    <message>
        <source>Excluir Participante</source>
        <translation>Excluir Participante</translation>
    </message>
    <message>
        <source>Pesquisar local de entrega (F3)</source>
        <translation>Buscar lugar de entrega (F3)</translation>
    </message>
    <message>
        <source>Cadastrar Condições de Pagamento</source>
        <translation>Registrar Condiciones de Pago</translation>
    </message>
    <message>
        <source>Pesquisar moeda (F3)</source>
        <translation>Buscar moneda (F3)</translation>
    </message>
    <message>
        <source>Alterar Observações</source>
        <translation>Modificar Observaciones</translation>
    </message>
    <message>
        <source>Anexo</source>
        <translation>Anexo</translation>
    </message>
    <message>
        <source>Anexar documento</source>
        <translation>Anexar documento</translation>
    </message>
    <message>
        <source>Excluir documento</source>
        <translation>Excluir documento</translation>
    </message>
    <message>
        <source>Enviar Proposta</source>
        <translation>Enviar Propuesta</translation>
    </message>
    <message>
        <source>Enviar por E-mail a Proposta Compra</source>
        <translation>Enviar por E-mail la Propuesta de Compra</translation>
    </message>
    <message>
        <source>Encerrar Cotação</source>
        <translation>Cerrar Cotización</translation>
    </message>
    <message>
        <source>Existem Créditos...</source>
        <translation>Existen Créditos...</translation>
    </message>
    <message>
        <source>O fornecedor tem créditos a identificar</source>
        <translation>El proveedor tiene créditos a identificar</translation>
    </message>
    <message>
        <source>Alterar Vencedor</source>
        <translation>Cambiar Ganador</translation>
    </message>
    <message>
        <source>Alterar o vencedor</source>
        <translation>Cambiar el ganador</translation>
    </message>
    <message>
        <source>Adicionar Vencedor</source>
        <translation>Agregar Ganador</translation>
    </message>
    <message>
        <source>Adicionar/Remover Vencedor</source>
        <translation>Agregar/Quitar Ganador</translation>
    </message>
    <message>
        <source>Disp.</source>
        <translation>Disp.</translation>
    </message>
    <message>
        <source>Unitário</source>
        <translation>Unitario</translation>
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
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Acresc</source>
        <translation>Recargo</translation>
    </message>
    <message>
        <source>Desc</source>
        <translation>Desc</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Emitente</source>
        <translation>Emisor</translation>
    </message>
    <message>
        <source>Destinatário</source>
        <translation>Destinatario</translation>
    </message>
    <message>
        <source>A Retirar</source>
        <translation>A Retirar</translation>
    </message>
    <message>
        <source>Cotação encerrada</source>
        <translation>Cotización cerrada</translation>
    </message>
    <message>
        <source>Fornecedor finalizou digitação</source>
        <translation>El proveedor terminó de digitar</translation>
    </message>
    <message>
        <source>Liberado para digitação de preços</source>
        <translation>Liberado para digitar precios</translation>
    </message>
    <message>
        <source>Desfazer Encerramento Cotação</source>
        <translation>Deshacer Cierre de Cotización</translation>
    </message>
    <message>
        <source>Imprimir Proposta</source>
        <translation>Imprimir Propuesta</translation>
    </message>
    <message>
        <source>Imprimir a Proposta Compra</source>
        <translation>Imprimir la Propuesta de Compra</translation>
    </message>
    <message>
        <source>Enviar Convite</source>
        <translation>Enviar Invitación</translation>
    </message>
    <message>
        <source>Enviar Convite por E-mail da Proposta Compra</source>
        <translation>Enviar Invitación por E-mail de la Propuesta de Compra</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompra</name>
    <message>
        <source>Recebimento em Atraso</source>
        <translation>Recepción Atrasada</translation>
    </message>
    <message>
        <source>Recebimento Parcial</source>
        <translation>Recepción Parcial</translation>
    </message>
    <message>
        <source>Recebimento Integral</source>
        <translation>Recepción Total</translation>
    </message>
    <message>
        <source>Compra de Suprimentos</source>
        <translation>Compra de Suministros</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>En&amp;viar O.C.</source>
        <translation>En&amp;viar O.C.</translation>
    </message>
    <message>
        <source>Enviar a(s) orden(s) de compra do processo selecionado</source>
        <translation>Enviar la(s) orden(es) de compra del proceso seleccionado</translation>
    </message>
    <message>
        <source>Histórico Prorrogação</source>
        <translation>Historial Prórroga</translation>
    </message>
    <message>
        <source>Histórico de Prorrogação do processo selecionado</source>
        <translation>Historial de prórroga del proceso seleccionado</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Pendente</source>
        <translation>Pendiente</translation>
    </message>
    <message>
        <source>Liberado Aprovação</source>
        <translation>Liberado Aprobación</translation>
    </message>
    <message>
        <source>Aprovado</source>
        <translation>Aprobado</translation>
    </message>
    <message>
        <source>Reprovado</source>
        <translation>Rechazado</translation>
    </message>
    <message>
        <source>Aguardando Recebimento</source>
        <translation>Esperando Recepción</translation>
    </message>
    <message>
        <source>Recebidas</source>
        <translation>Recibidas</translation>
    </message>
    <message>
        <source>Baixadas</source>
        <translation>Dadas de Baja</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>Mês</source>
        <translation>Mes</translation>
    </message>
    <message>
        <source>Processo</source>
        <translation>Proceso</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Redespacho</source>
        <translation>Redespacho</translation>
    </message>
    <message>
        <source>Contrato</source>
        <translation>Contrato</translation>
    </message>
    <message>
        <source>Abertura</source>
        <translation>Apertura</translation>
    </message>
    <message>
        <source>Cotações</source>
        <translation>Cotizaciones</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Local Entrega</source>
        <translation>Lugar Entrega</translation>
    </message>
    <message>
        <source>Orden(s) Compra</source>
        <translation>Orden(es) Compra</translation>
    </message>
    <message>
        <source>Total: ,0</source>
        <translation>Total: ,0</translation>
    </message>
    <message>
        <source>Erro ao comunicar com o servidor referente ao Processo WEB!</source>
        <translation>¡Error al comunicarse con el servidor del Proceso WEB!</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalhe</name>
    <message>
        <source>ATENÇÃO: Não existe(m) Fornecedor(es) Selecionado(s).</source>
        <translation>ATENCIÓN: No existe(n) Proveedor(es) Seleccionado(s).</translation>
    </message>
    <message>
        <source>Não foi possível criar uma pasta temporária: %1</source>
        <translation>No fue posible crear una carpeta temporal: %1</translation>
    </message>
    <message>
        <source>É necessário informar os Prazos! </source>
        <translation>¡Es necesario informar los Plazos! </translation>
    </message>
    <message>
        <source>Cotação já Desfeita por Outro Usuário! Por favor, saia e entre novamente neste Processo de Compra para Atualizar a sua tela! </source>
        <translation>¡Cotización ya reabierta por Otro Usuario! Por favor, salga y entre nuevamente en este Proceso de Compra para Actualizar su pantalla! </translation>
    </message>
    <message>
        <source>É necessário digitar os valores dos materiais !</source>
        <translation>¡Es necesario digitar los valores de los materiales!</translation>
    </message>
    <message>
        <source>Cotação já encerrada por Outro Usuário! Por favor, saia e entre novamente neste Processo de Compra para Atualizar a sua tela! </source>
        <translation>¡Cotización ya cerrada por Otro Usuario! Por favor, salga y entre nuevamente en este Proceso de Compra para Actualizar su pantalla! </translation>
    </message>
    <message>
        <source>Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! </source>
        <translation>¡Por favor, salga y entre nuevamente en este Proceso de Compra para Actualizar su pantalla! </translation>
    </message>
    <message>
        <source>Não é possível Fechar a Compra sem antes Apurar o Vencedor! </source>
        <translation>¡No es posible Cerrar la Compra sin antes Obtener el Ganador! </translation>
    </message>
    <message>
        <source>Esta Compra já foi reaberta por outro usuário! </source>
        <translation>¡Esta Compra ya fue reabierta por otro usuario! </translation>
    </message>
    <message>
        <source>Esta Compra já foi fechada por outro usuário! </source>
        <translation>¡Esta Compra ya fue cerrada por otro usuario! </translation>
    </message>
    <message>
        <source>Deseja reabrir a compra?</source>
        <translation>¿Desea reabrir la compra?</translation>
    </message>
    <message>
        <source>Deseja fechar a compra?</source>
        <translation>¿Desea cerrar la compra?</translation>
    </message>
    <message>
        <source>Os participantes (%1) ainda não encerraram a cotação !</source>
        <translation>¡Los participantes (%1) aún no cerraron la cotización!</translation>
    </message>
    <message>
        <source>! Atenção! Não é possível fechar a compra sem os itens informados! </source>
        <translation>¡Atención! ¡No es posible cerrar la compra sin los ítems informados! </translation>
    </message>
    <message>
        <source>O Vencedor já foi apurado por outro usuário! Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! </source>
        <translation>¡El Ganador ya fue determinado por otro usuario! Por favor, salga y entre nuevamente en este Proceso de Compra para Actualizar su pantalla! </translation>
    </message>
    <message>
        <source>O processo de cancelamento da Apuração do Vencedor já foi feito por outro usuário! Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! </source>
        <translation>¡La cancelación de la Determinación del Ganador ya fue hecha por otro usuario! Por favor, salga y entre nuevamente en este Proceso de Compra para Actualizar su pantalla! </translation>
    </message>
    <message>
        <source>Os participantes (%1) ainda não encerraram a cotação !</source>
        <translation>¡Los participantes (%1) aún no cerraron la cotización !</translation>
    </message>
    <message>
        <source>Deseja apurar o vencedor deste processo de compra ?</source>
        <translation>¿Desea determinar el ganador de este proceso de compra ?</translation>
    </message>
    <message>
        <source>ATENÇÃO: Não foi digitado valor em nenhuma cotação para o material %1.</source>
        <translation>ATENCIÓN: No se digitó valor en ninguna cotización para el material %1.</translation>
    </message>
    <message>
        <source>ATENÇÃO. De acordo com o valor das cotações deste processo será necessário haver %1 fornecedores participantes. Por favor, adicione mais participantes ao processo para prosseguir</source>
        <translation>ATENCIÓN. De acuerdo con el valor de las cotizaciones de este proceso será necesario haber %1 proveedores participantes. Por favor, agregue más participantes al proceso para proseguir</translation>
    </message>
    <message>
        <source>ATENÇÃO. Não foi possível obter o Vendedor para o Material (%1-%2, não há fornecedor(es) informado(s) com homologação BRC Vigente.</source>
        <translation>ATENCIÓN. No fue posible obtener el Vendedor para el Material (%1-%2, no hay proveedor(es) informado(s) con homologación BRC Vigente.</translation>
    </message>
    <message>
        <source>Deseja cancelar o processo de apuração do vencedor deste processo de compra ?</source>
        <translation>¿Desea cancelar la determinación del ganador de este proceso de compra ?</translation>
    </message>
    <message>
        <source>Este fornecedor não poderá ser o vencedor, pois não foram digitados os valores para o mesmo !</source>
        <translation>¡Este proveedor no podrá ser el ganador, pues no se digitaron sus valores !</translation>
    </message>
    <message>
        <source>Detalhes Compra de Suprimentos</source>
        <translation>Detalles Compra de Suministros</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Local Entrega</source>
        <translation>Lugar Entrega</translation>
    </message>
    <message>
        <source>Enviar Convites</source>
        <translation>Enviar Invitaciones</translation>
    </message>
    <message>
        <source>Detalhes do item</source>
        <translation>Detalles del ítem</translation>
    </message>
    <message>
        <source>Prazo Entrega</source>
        <translation>Plazo Entrega</translation>
    </message>
    <message>
        <source>Validade</source>
        <translation>Validez</translation>
    </message>
    <message>
        <source>Prazo Pagamento</source>
        <translation>Plazo Pago</translation>
    </message>
    <message>
        <source>Moeda</source>
        <translation>Moneda</translation>
    </message>
    <message>
        <source>Frete por Conta</source>
        <translation>Flete por Cuenta</translation>
    </message>
    <message>
        <source>Valor Frete</source>
        <translation>Valor Flete</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Observaciones</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Desconto</source>
        <translation>Descuento</translation>
    </message>
    <message>
        <source>Acréscimo</source>
        <translation>Recargo</translation>
    </message>
    <message>
        <source>Formato Envio</source>
        <translation>Formato Envío</translation>
    </message>
    <message>
        <source>Dados do fornecedor</source>
        <translation>Datos del proveedor</translation>
    </message>
    <message>
        <source>Créditos do fornecedor</source>
        <translation>Créditos del proveedor</translation>
    </message>
    <message>
        <source>Localiza</source>
        <translation>Localiza</translation>
    </message>
    <message>
        <source>Atualiza Tela</source>
        <translation>Actualiza Pantalla</translation>
    </message>
    <message>
        <source>Enviar convites da orden de compra </source>
        <translation>Enviar invitaciones de la orden de compra </translation>
    </message>
    <message>
        <source>&amp;Obter Vencedor</source>
        <translation>&amp;Obtener Ganador</translation>
    </message>
    <message>
        <source>Limpar Venced&amp;or</source>
        <translation>Limpiar Ganad&amp;or</translation>
    </message>
    <message>
        <source>&amp;Reabrir Compra</source>
        <translation>&amp;Reabrir Compra</translation>
    </message>
    <message>
        <source>&amp;Fechar Compra</source>
        <translation>&amp;Cerrar Compra</translation>
    </message>
    <message>
        <source>Processo Compra</source>
        <translation>Proceso Compra</translation>
    </message>
    <message>
        <source>Data Abertura</source>
        <translation>Fecha Apertura</translation>
    </message>
    <message>
        <source>Pesquisar local de entrega (F3)</source>
        <translation>Buscar lugar de entrega (F3)</translation>
    </message>
    <message>
        <source>Redespacho</source>
        <translation>Redespacho</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Contrato</source>
        <translation>Contrato</translation>
    </message>
    <message>
        <source>Ordem Compra</source>
        <translation>Orden Compra</translation>
    </message>
    <message>
        <source>Inicio dos Fornecedores</source>
        <translation>Inicio de los Proveedores</translation>
    </message>
    <message>
        <source>Final dos Fornecedores</source>
        <translation>Final de los Proveedores</translation>
    </message>
    <message>
        <source>Incluir Solicitação</source>
        <translation>Incluir Solicitud</translation>
    </message>
    <message>
        <source>Excluir Solicitação</source>
        <translation>Excluir Solicitud</translation>
    </message>
    <message>
        <source>Incluir Participante</source>
        <translation>Incluir Participante</translation>
    </message>
    <message>
        <source>Materiais</source>
        <translation>Materiales</translation>
    </message>
    <message>
        <source>Valor Ideal</source>
        <translation>Valor Ideal</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Und</translation>
    </message>
    <message>
        <source>Anexar documento</source>
        <translation>Anexar documento</translation>
    </message>
    <message>
        <source>Excluir documento</source>
        <translation>Excluir documento</translation>
    </message>
    <message>
        <source>Alterar Observações</source>
        <translation>Modificar Observaciones</translation>
    </message>
    <message>
        <source>Não é possível alterar os dados, a cotação está encerrada!</source>
        <translation>¡No es posible modificar los datos, la cotización está cerrada!</translation>
    </message>
    <message>
        <source>Deseja excluir o participante %1 ?</source>
        <translation>¿Desea excluir al participante %1 ?</translation>
    </message>
    <message>
        <source>Excluindo participante. Por favor aguarde...</source>
        <translation>Excluyendo participante. Por favor espere...</translation>
    </message>
    <message>
        <source>Impresso</source>
        <translation>Impreso</translation>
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
        <translation>Cargando datos. Por favor espere...</translation>
    </message>
    <message>
        <source>%1: esta função ainda não está disponível nesta versão.</source>
        <translation>%1: esta función aún no está disponible en esta versión.</translation>
    </message>
    <message>
        <source>Tipo imposto inválido. Os valores permitidos são "%" e "$" !</source>
        <translation>Tipo de impuesto inválido. Los valores permitidos son "%" y "$" !</translation>
    </message>
    <message>
        <source>A unidade de medida informada não está cadastrada para o material %1!</source>
        <translation>¡La unidad de medida informada no está registrada para el material %1!</translation>
    </message>
    <message>
        <source>Por favor informe uma unidade válida ou cadastre-a no Cadastro de Materiais, aba Compras , grupo Conversão de Unidades!</source>
        <translation>¡Por favor informe una unidad válida o regístrela en el Registro de Materiales, pestaña Compras, grupo Conversión de Unidades!</translation>
    </message>
    <message>
        <source>ATENÇÃO! Já existe(m) item(s) rastreado(s) e não é permitido inserir um item não rastreado. Por favor verifique.</source>
        <translation>¡ATENCIÓN! Ya existe(n) ítem(s) rastreado(s) y no se permite incluir un ítem no rastreado. Por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Já existe(m) item(s) não rastreado(s) e não é permitido inserir um item rastreado. Por favor verifique.</source>
        <translation>¡ATENCIÓN! Ya existe(n) ítem(s) no rastreado(s) y no se permite incluir un ítem rastreado. Por favor verifique.</translation>
    </message>
    <message>
        <source>Não é possível alterar o valor do item, pois o mesmo é de origem de um contrato!</source>
        <translation>¡No es posible cambiar el valor del ítem, pues proviene de un contrato!</translation>
    </message>
    <message>
        <source>Os valores nesta moeda não entram na comparação de preços até que a cotação seja cadastrada.</source>
        <translation>Los valores en esta moneda no entran en la comparación de precios hasta que se registre la cotización.</translation>
    </message>
    <message>
        <source>Código: </source>
        <translation>Código: </translation>
    </message>
    <message>
        <source>Descrição: </source>
        <translation>Descripción: </translation>
    </message>
    <message>
        <source>Solicitante: </source>
        <translation>Solicitante: </translation>
    </message>
    <message>
        <source>Marca Solicitada: </source>
        <translation>Marca Solicitada: </translation>
    </message>
    <message>
        <source> maior que o ideal</source>
        <translation> mayor que el ideal</translation>
    </message>
    <message>
        <source> menor que o ideal</source>
        <translation> menor que el ideal</translation>
    </message>
    <message>
        <source>A Data de Validade deve ser maior ou igual a data atual! </source>
        <translation>¡La Fecha de Validez debe ser mayor o igual a la fecha actual! </translation>
    </message>
    <message>
        <source>O total da proposta de %1 ficou negativo (%2). Confira o desconto, o acréscimo, o frete e os valores dos itens; a proposta não foi gravada.</source>
        <translation>El total de la propuesta de %1 quedó negativo (%2). Verifique el descuento, el recargo, el flete y los valores de los ítems; la propuesta no fue grabada.</translation>
    </message>
    <message>
        <source>Prazo Pagamento não localizado para o Fornecedor!</source>
        <translation>¡Plazo de Pago no encontrado para el Proveedor!</translation>
    </message>
    <message>
        <source>Deseja excluir a solicitação?</source>
        <translation>¿Desea excluir la solicitud?</translation>
    </message>
    <message>
        <source>Itens de Solicitações originados de Lote são agrupados e não poderão ser excluídos individualmente. Ao confirmar, todos os itens relacionadas ao Lote serão excluídos! Deseja continuar?</source>
        <translation>Los ítems de Solicitudes originados de Lote son agrupados y no podrán ser excluidos individualmente. ¡Al confirmar, todos los ítems relacionados al Lote serán excluidos! ¿Desea continuar?</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraHistorico</name>
    <message>
        <source>Histórico de Alterações Efetuadas</source>
        <translation>Historial de Cambios Efectuados</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Valor Anterior</source>
        <translation>Valor Anterior</translation>
    </message>
    <message>
        <source>Valor Novo</source>
        <translation>Valor Nuevo</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheJustificativa</name>
    <message>
        <source>Digite a justificativa para mudar o vencedor da proposta de compra</source>
        <translation>Escriba la justificación para cambiar el ganador de la propuesta de compra</translation>
    </message>
    <message>
        <source>Deseja mudar o vencedor do material %1 ?</source>
        <translation>¿Desea cambiar el ganador del material %1 ?</translation>
    </message>
    <message>
        <source>A justificativa deve ter no minimo 15 caracteres</source>
        <translation>La justificación debe tener como mínimo 15 caracteres</translation>
    </message>
    <message>
        <source>Justificativa</source>
        <translation>Justificación</translation>
    </message>
    <message>
        <source>Justificativa - %1</source>
        <translation>Justificación - %1</translation>
    </message>
    <message>
        <source>Digite a justificativa para informar quantidade diferente da solicitada</source>
        <translation>Digite la justificación para informar una cantidad diferente de la solicitada</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Deseja realmente informar uma quantidade diferente da solicitada do material %1 ?</source>
        <translation>¿Desea realmente informar una cantidad diferente de la solicitada del material %1 ?</translation>
    </message>
    <message>
        <source>É necessário informar a justificativa!</source>
        <translation>¡Es necesario informar la justificación!</translation>
    </message>
    <message>
        <source>A justificativa deve ter no mínimo 15 caracteres</source>
        <translation>La justificación debe tener como mínimo 15 caracteres</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheParticipante</name>
    <message>
        <source>Adiciona Participante na Cotação de Compra</source>
        <translation>Agrega Participante a la Cotización de Compra</translation>
    </message>
    <message>
        <source>Sugeridos</source>
        <translation>Sugeridos</translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>P&amp;esquisar</source>
        <translation>B&amp;uscar</translation>
    </message>
    <message>
        <source>Fornecedor</source>
        <translation>Proveedor</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>Nome Fantasia</source>
        <translation>Nombre Comercial</translation>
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
        <translation>Conteniendo</translation>
    </message>
    <message>
        <source>Iniciado</source>
        <translation>Iniciado</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Finalizado</translation>
    </message>
    <message>
        <source>Selecione pelo menos um Fornecedor</source>
        <translation>Seleccione por lo menos un Proveedor</translation>
    </message>
    <message>
        <source>Adicionando fornecedor(es). Por favor aguarde...</source>
        <translation>Agregando proveedor(es). Por favor espere...</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheFornecedor</name>
    <message>
        <source>Detalhes Participante</source>
        <translation>Detalles del Participante</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>Nome Fantasia</source>
        <translation>Nombre Comercial</translation>
    </message>
    <message>
        <source>Telefone</source>
        <translation>Teléfono</translation>
    </message>
    <message>
        <source>E-Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Vendedor</source>
        <translation>Vendedor</translation>
    </message>
    <message>
        <source>Fax</source>
        <translation>Fax</translation>
    </message>
    <message>
        <source>Os dados deste fornecedor foram alterados por outro usuário depois que esta janela os leu. Feche a janela e abra-a novamente para ver os dados atuais.</source>
        <translation>Los datos de este proveedor fueron modificados por otro usuario después de que esta ventana los leyó. Cierre la ventana y ábrala nuevamente para ver los datos actuales.</translation>
    </message>
</context>
<context>
    <name>TF_CotacaoCompraDetalheSolicitacao</name>
    <message>
        <source>Adiciona Solicitação na Cotação de Compra</source>
        <translation>Agrega Solicitud a la Cotización de Compra</translation>
    </message>
    <message>
        <source>&amp;Adicionar</source>
        <translation>&amp;Agregar</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Detalhe Solicitação</source>
        <translation>&amp;Detalle Solicitud</translation>
    </message>
    <message>
        <source>Últimas &amp;Compras</source>
        <translation>Últimas &amp;Compras</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filtra los datos</translation>
    </message>
    <message>
        <source>E&amp;mpresa</source>
        <translation>E&amp;mpresa</translation>
    </message>
    <message>
        <source> Estoque</source>
        <translation> Stock</translation>
    </message>
    <message>
        <source> Aplicação Direta</source>
        <translation> Aplicación Directa</translation>
    </message>
    <message>
        <source> Itens Sem Contrato</source>
        <translation> Ítems Sin Contrato</translation>
    </message>
    <message>
        <source> Itens Com Contrato</source>
        <translation> Ítems Con Contrato</translation>
    </message>
    <message>
        <source>Família / Grupo</source>
        <translation>Familia / Grupo</translation>
    </message>
    <message>
        <source>Solicitações Agrupadas</source>
        <translation>Solicitudes Agrupadas</translation>
    </message>
    <message>
        <source> Solicitações de Compra Pendentes </source>
        <translation> Solicitudes de Compra Pendientes </translation>
    </message>
    <message>
        <source>(0) &lt;Todas&gt;</source>
        <translation>(0) &lt;Todas&gt;</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Familia</translation>
    </message>
    <message>
        <source>Nome Família</source>
        <translation>Nombre Familia</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Nome Grupo</source>
        <translation>Nombre Grupo</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>No Solicitação</source>
        <translation>Nº Solicitud</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Solicitud</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Nome Material</source>
        <translation>Nombre Material</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Und</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Aplicación Directa</translation>
    </message>
    <message>
        <source>Prioridade</source>
        <translation>Prioridad</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Funcionário</source>
        <translation>Empleado</translation>
    </message>
    <message>
        <source>Nome Funcionário</source>
        <translation>Nombre Empleado</translation>
    </message>
    <message>
        <source>Uso Interno</source>
        <translation>Uso Interno</translation>
    </message>
    <message>
        <source>Padrão</source>
        <translation>Estándar</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>Consola</translation>
    </message>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Não</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Selecione pelo menos uma Solicitação</source>
        <translation>Seleccione por lo menos una Solicitud</translation>
    </message>
    <message>
        <source>Adicionando material(is). Por favor aguarde...</source>
        <translation>Agregando material(es). Por favor espere...</translation>
    </message>
    <message>
        <source>Solicitações de Compra originadas de Lote são agrupadas e não poderão ser inseridas individualmente. Ao confirmar, todas as Solicitações relacionadas ao Lote serão incluídas! Deseja continuar?</source>
        <translation>Las Solicitudes de Compra originadas de Lote son agrupadas y no podrán ser insertadas individualmente. ¡Al confirmar, todas las Solicitudes relacionadas al Lote serán incluidas! ¿Desea continuar?</translation>
    </message>
    <message>
        <source>ATENÇÃO! Já existe(m) item(s) rastreado(s) e não é permitido inserir um item não rastreado. Por favor verifique.</source>
        <translation>¡ATENCIÓN! Ya existe(n) ítem(s) rastreado(s) y no se permite insertar un ítem no rastreado. Por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Já existe(m) item(s) não rastreado(s) e não é permitido inserir um item rastreado. Por favor verifique.</source>
        <translation>¡ATENCIÓN! Ya existe(n) ítem(s) no rastreado(s) y no se permite insertar un ítem rastreado. Por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! Não é permitido inserir um item rastreado pois existe(m) fornecedor(es) com homologação BRC não vigente . Por favor verifique.</source>
        <translation>¡ATENCIÓN! No se permite insertar un ítem rastreado pues existe(n) proveedor(es) con homologación BRC no vigente . Por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO! O Tipo de Material </source>
        <translation>¡ATENCIÓN! El Tipo de Material </translation>
    </message>
    <message>
        <source> não está homologado para o fornecedor </source>
        <translation> no está homologado para el proveedor </translation>
    </message>
    <message>
        <source>. Por favor verifique.</source>
        <translation>. Por favor verifique.</translation>
    </message>
    <message>
        <source>Não é permitido misturar solicitações de compras de "Aplicação Direta" e "Estoque"  no memso processo de compras</source>
        <translation>No se permite mezclar solicitudes de compras de "Aplicación Directa" y "Stock"  en el mismo proceso de compras</translation>
    </message>
    <message>
        <source>Essa solicitação não pode ser incluída no processo de compras porque não possui Regras de Alçada de compras tipo "Estoque" para a Família: </source>
        <translation>Esta solicitud no puede ser incluida en el proceso de compras porque no posee Reglas de Alzada de compras tipo "Stock" para la Familia: </translation>
    </message>
    <message>
        <source> e o </source>
        <translation> y el </translation>
    </message>
    <message>
        <source>Grupo: </source>
        <translation>Grupo: </translation>
    </message>
    <message>
        <source>Essa solicitação não pode ser incluída no processo de compras porque a Regra de Alçada para a Família </source>
        <translation>Esta solicitud no puede ser incluida en el proceso de compras porque la Regla de Alzada para la Familia </translation>
    </message>
    <message>
        <source> e Grupo </source>
        <translation> y Grupo </translation>
    </message>
    <message>
        <source> diverge da regra dos ítens já incluídos!</source>
        <translation> diverge de la regla de los ítems ya incluidos!</translation>
    </message>
    <message>
        <source>Essa solicitação não pode ser incluída no processo de compras porque a Regra de Alçada (POR VALOR) para a Família </source>
        <translation>Esta solicitud no puede ser incluida en el proceso de compras porque la Regla de Alzada (POR VALOR) para la Familia </translation>
    </message>
    <message>
        <source>Essa solicitação não pode ser incluída no processo de compras porque não possui Regras de Alçada de compras tipo "Aplicação Direta" para o</source>
        <translation>Esta solicitud no puede ser incluida en el proceso de compras porque no posee Reglas de Alzada de compras tipo "Aplicación Directa" para el</translation>
    </message>
    <message>
        <source>Objeto de Custo: </source>
        <translation>Objeto de Costo: </translation>
    </message>
    <message>
        <source>Essa solicitação não pode ser incluída no processo de compras porque a Regra de Alçada para o Objeto de Custo </source>
        <translation>Esta solicitud no puede ser incluida en el proceso de compras porque la Regla de Alzada para el Objeto de Costo </translation>
    </message>
    <message>
        <source>Essa solicitação não pode ser incluída no processo de compras porque a Regra de Alçada (POR VALOR) para o Objeto de Custo </source>
        <translation>Esta solicitud no puede ser incluida en el proceso de compras porque la Regla de Alzada (POR VALOR) para el Objeto de Costo </translation>
    </message>
    <message>
        <source>Não é possivel adicionar todos os fornecedores com contrato automaticamente, pois ultrapassa o limite máximo de 5 fornecedores na cotação. Por favor, adicione manualmente!</source>
        <translation>No es posible agregar todos los proveedores con contrato automáticamente, pues sobrepasa el límite máximo de 5 proveedores en la cotización. ¡Por favor, agréguelos manualmente!</translation>
    </message>
    <message>
        <source>Existe fornecedor com contrato para esse material. Será incluso automaticamente.</source>
        <translation>Existe proveedor con contrato para este material. Será incluido automáticamente.</translation>
    </message>
    <message>
        <source>%1: esta função ainda não está disponível nesta versão.</source>
        <translation>%1: esta función aún no está disponible en esta versión.</translation>
    </message>
</context>
</TS>
