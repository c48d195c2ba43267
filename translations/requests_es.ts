<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>SolicitacaoCompra</name>
    <message>
        <source>ATENÇÃO: O almoxarifado %1 não pertence a empresa %2, ou não pertence ao material %3! Por favor, verifique! </source>
        <translation>ATENCIÓN: ¡El almacén %1 no pertenece a la empresa %2, o no pertenece al material %3! ¡Por favor, verifique! </translation>
    </message>
    <message>
        <source>Operação não permitida! Almoxarifado %1 desativado para o Material %2! Verifique o cadastro de Materiais!</source>
        <translation>¡Operación no permitida! ¡Almacén %1 desactivado para el Material %2! ¡Verifique el registro de Materiales!</translation>
    </message>
    <message>
        <source>Esta solicitação foi alterada por outro usuário depois que a tela foi aberta (aprovada, baixada, incluída em um processo de compra ou excluída). Nada foi gravado: feche a tela e abra a solicitação novamente.</source>
        <translation>Otro usuario modificó esta solicitud después de abrir la pantalla (aprobada, dada de baja, incluida en un proceso de compra o eliminada). No se grabó nada: cierre la pantalla y abra la solicitud nuevamente.</translation>
    </message>
    <message>
        <source>Não é possível realizar esta operação com um material bloqueado !</source>
        <translation>¡No es posible realizar esta operación con un material bloqueado !</translation>
    </message>
    <message>
        <source>Material não pertence ao almoxarifado informado, verifique!</source>
        <translation>¡El material no pertenece al almacén informado, verifique!</translation>
    </message>
    <message>
        <source>ATENÇÃO: Este material não possui uma unidade conversão default !</source>
        <translation>ATENCIÓN: ¡Este material no tiene una unidad de conversión predeterminada !</translation>
    </message>
    <message>
        <source>Material não Existente !</source>
        <translation>¡Material Inexistente !</translation>
    </message>
    <message>
        <source>ATENÇÃO: Este material não está liberado para compra.</source>
        <translation>ATENCIÓN: Este material no está liberado para compra.</translation>
    </message>
    <message>
        <source>Por favor entre em contato com o Departamento de Compras.</source>
        <translation>Por favor contacte al Departamento de Compras.</translation>
    </message>
    <message>
        <source>ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! </source>
        <translation>ATENCIÓN: ¡Según la identificación de este material, no está liberado para compra ! </translation>
    </message>
    <message>
        <source>Não será possível comprar este material, pois o grupo do mesmo está desativado! </source>
        <translation>¡No será posible comprar este material, pues su grupo está desactivado! </translation>
    </message>
    <message>
        <source>ATENÇÃO: Objeto de custo não informado para o usuário corrente. Verifique!</source>
        <translation>ATENCIÓN: Objeto de costo no informado para el usuario actual. ¡Verifique!</translation>
    </message>
    <message>
        <source>ATENÇÃO: O usuário corrente não tem permissão para utilizar o objeto custo informado !</source>
        <translation>ATENCIÓN: ¡El usuario actual no tiene permiso para utilizar el objeto de costo informado !</translation>
    </message>
    <message>
        <source>A quantidade deve ser maior ZERO !</source>
        <translation>¡La cantidad debe ser mayor que CERO !</translation>
    </message>
    <message>
        <source>Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! </source>
        <translation>¡Objeto de Costo no permitido para esta Cuenta Contable! ¡Verificar Tabla de Prorrateo! </translation>
    </message>
    <message>
        <source>Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! </source>
        <translation>¡Cuenta Contable inválida, no perteneciente a la empresa o no visible en el Módulo Financiero! ¡Es necesario configurarla en el registro del Plan de Cuentas! </translation>
    </message>
    <message>
        <source>Já existem Solicitações de Compra/Ordens de Compra pendentes deste material. Realmente deseja continuar? </source>
        <translation>Ya existen Solicitudes de Compra/Órdenes de Compra pendientes de este material. ¿Realmente desea continuar? </translation>
    </message>
</context>
<context>
    <name>TF_Detalhe_Solicitacao_Compra2_Novo</name>
    <message>
        <source>Detalhe Solicitação de Compra</source>
        <translation>Detalle Solicitud de Compra</translation>
    </message>
    <message>
        <source>Geral</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Anexos</source>
        <translation>Adjuntos</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Solicitud</translation>
    </message>
    <message>
        <source>Tipo Solicitação</source>
        <translation>Tipo Solicitud</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Aplicación Directa</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Familia</source>
        <translation>Familia</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Und.</source>
        <translation>Und.</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>Marca</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Prev. Entrega</source>
        <translation>Prev. Entrega</translation>
    </message>
    <message>
        <source>Prioridade Compra?</source>
        <translation>¿Prioridad Compra?</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Uso Interno</source>
        <translation>Uso Interno</translation>
    </message>
    <message>
        <source>Solicitante</source>
        <translation>Solicitante</translation>
    </message>
    <message>
        <source>Almoxarifado</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Ordem Serviço</source>
        <translation>Orden Servicio</translation>
    </message>
    <message>
        <source>Classificação Consumo</source>
        <translation>Clasificación Consumo</translation>
    </message>
    <message>
        <source>Objeto Custo</source>
        <translation>Objeto Costo</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta Contable</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Compromiso</translation>
    </message>
    <message>
        <source>Consumo</source>
        <translation>Consumo</translation>
    </message>
    <message>
        <source>Pendências</source>
        <translation>Pendencias</translation>
    </message>
    <message>
        <source>Atual</source>
        <translation>Actual</translation>
    </message>
    <message>
        <source>Mínimo</source>
        <translation>Mínimo</translation>
    </message>
    <message>
        <source>Máximo</source>
        <translation>Máximo</translation>
    </message>
    <message>
        <source>Mês atual</source>
        <translation>Mes actual</translation>
    </message>
    <message>
        <source>Mês anterior</source>
        <translation>Mes anterior</translation>
    </message>
    <message>
        <source>Consumo Médio</source>
        <translation>Consumo Promedio</translation>
    </message>
    <message>
        <source>Solicitações Pendentes</source>
        <translation>Solicitudes Pendientes</translation>
    </message>
    <message>
        <source>Ordens Pendentes</source>
        <translation>Órdenes Pendientes</translation>
    </message>
    <message>
        <source>Preço da última compra</source>
        <translation>Precio de la última compra</translation>
    </message>
    <message>
        <source>Para o material informado, o tipo de Aplicação deve ser Direta.</source>
        <translation>Para el material informado, el tipo de Aplicación debe ser Directa.</translation>
    </message>
    <message>
        <source>Não é possível realizar esta operação com um material bloqueado !</source>
        <translation>¡No es posible realizar esta operación con un material bloqueado !</translation>
    </message>
    <message>
        <source>Material não cadastrado para o almoxarifado informado ou não Existente !</source>
        <translation>¡Material no registrado para el almacén informado o Inexistente !</translation>
    </message>
    <message>
        <source>Material não Existente !</source>
        <translation>¡Material Inexistente !</translation>
    </message>
    <message>
        <source>Usuário conectado não tem permissão para solicitar compra deste Material. Verificar permissão "Solicitar Compra" no cadastro de grupos de Família! !</source>
        <translation>El usuario conectado no tiene permiso para solicitar compra de este Material. ¡Verificar el permiso "Solicitar Compra" en el registro de grupos de Familia! !</translation>
    </message>
    <message>
        <source>ATENÇÃO: O Material informado não possui um estoque padrão cadastrado !</source>
        <translation>ATENCIÓN: ¡El Material informado no tiene un stock estándar registrado !</translation>
    </message>
    <message>
        <source>Material imcompatível com o tipo de solicitação!</source>
        <translation>¡Material incompatible con el tipo de solicitud!</translation>
    </message>
    <message>
        <source>Para o tipo de soliticação ESTOQUE, somente serão aceitos materiais de estoque.</source>
        <translation>Para el tipo de solicitud STOCK, solo se aceptarán materiales de stock.</translation>
    </message>
    <message>
        <source>ATENÇÃO: De acordo com a identificação deste material, ele não está liberado para compra ! </source>
        <translation>ATENCIÓN: ¡Según la identificación de este material, no está liberado para compra ! </translation>
    </message>
    <message>
        <source>Não será possível comprar este material, pois o grupo do mesmo está desativado! </source>
        <translation>¡No será posible comprar este material, pues su grupo está desactivado! </translation>
    </message>
    <message>
        <source>Almoxarifado não cadastrado ou inativo no Sistema!</source>
        <translation>¡Almacén no registrado o inactivo en el Sistema!</translation>
    </message>
    <message>
        <source>Objeto de Custo Inexistente !</source>
        <translation>¡Objeto de Costo Inexistente !</translation>
    </message>
    <message>
        <source>Objeto de Custo não esta Ativo!!</source>
        <translation>¡¡Objeto de Costo no está Activo!!</translation>
    </message>
    <message>
        <source>Conta contábil inexistente !</source>
        <translation>¡Cuenta contable inexistente !</translation>
    </message>
    <message>
        <source>Empenho Inexistente !</source>
        <translation>¡Compromiso Inexistente !</translation>
    </message>
    <message>
        <source>Empenho Desativado!!</source>
        <translation>¡¡Compromiso Desactivado!!</translation>
    </message>
    <message>
        <source>Código conta contábil informado não existe</source>
        <translation>El código de cuenta contable informado no existe</translation>
    </message>
    <message>
        <source>Conta contábil inválida para esta empresa</source>
        <translation>Cuenta contable inválida para esta empresa</translation>
    </message>
    <message>
        <source>Conta contábil inválida para o material informado (Material: %1).</source>
        <translation>Cuenta contable inválida para el material informado (Material: %1).</translation>
    </message>
    <message>
        <source>Só serão permitidas o uso das contas contábeis configuradas na aba "Consumo" do cadastro do grupo deste material(Grupo: %1).</source>
        <translation>Solo se permitirá el uso de las cuentas contables configuradas en la pestaña "Consumo" del registro del grupo de este material(Grupo: %1).</translation>
    </message>
    <message>
        <source>Usuário não tem Permissão para esta Empresa! - Verifique!</source>
        <translation>¡El usuario no tiene Permiso para esta Empresa! - ¡Verifique!</translation>
    </message>
    <message>
        <source>Funcionário Inexistente !</source>
        <translation>¡Empleado Inexistente !</translation>
    </message>
    <message>
        <source>Ordem de Serviço Inexistente ou Encerrada!</source>
        <translation>¡Orden de Servicio Inexistente o Cerrada!</translation>
    </message>
    <message>
        <source>"%1" não é um código válido. Informe somente números.</source>
        <translation>"%1" no es un código válido. Informe solo números.</translation>
    </message>
    <message>
        <source>"%1" não é uma quantidade válida.</source>
        <translation>"%1" no es una cantidad válida.</translation>
    </message>
    <message>
        <source>É necessário informar o Empenho !</source>
        <translation>¡Es necesario informar el Compromiso !</translation>
    </message>
    <message>
        <source>Precisa digitar Solicitante !</source>
        <translation>¡Debe digitar el Solicitante !</translation>
    </message>
    <message>
        <source>Atenção! A Previsão de Entrega deve ser preenchida. Por favor, verifique!</source>
        <translation>¡Atención! La Previsión de Entrega debe completarse. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>A data de solicitação (%1)
não pode ser maior do que a
data prevista para entrega (%2).</source>
        <translation>La fecha de solicitud (%1)
no puede ser posterior a la
fecha prevista de entrega (%2).</translation>
    </message>
</context>
<context>
    <name>TF_Solicitacao_Compra2_Novo</name>
    <message>
        <source>Solicitação de Compra</source>
        <translation>Solicitud de Compra</translation>
    </message>
    <message>
        <source>&amp;Legenda</source>
        <translation>&amp;Leyenda</translation>
    </message>
    <message>
        <source>Limpar Solicitação(ões)</source>
        <translation>Limpiar Solicitud(es)</translation>
    </message>
    <message>
        <source>Executar consulta F9</source>
        <translation>Ejecutar consulta F9</translation>
    </message>
    <message>
        <source>Executar Consulta</source>
        <translation>Ejecutar Consulta</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Baixar</source>
        <translation>Dar de baja</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Solicitação(ões)</source>
        <translation>Solicitud(es)</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Aguardando Aprovação</source>
        <translation>Esperando Aprobación</translation>
    </message>
    <message>
        <source>Aprovadas</source>
        <translation>Aprobadas</translation>
    </message>
    <message>
        <source>Não Aprovadas</source>
        <translation>No Aprobadas</translation>
    </message>
    <message>
        <source>Em Compra</source>
        <translation>En Compra</translation>
    </message>
    <message>
        <source>Compradas</source>
        <translation>Compradas</translation>
    </message>
    <message>
        <source>Baixadas</source>
        <translation>Dadas de baja</translation>
    </message>
    <message>
        <source>Clique no registro e utilize Ctrl + A para seleção das solicitações</source>
        <translation>Haga clic en el registro y utilice Ctrl + A para seleccionar las solicitudes</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta Contable</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Compromiso</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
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
        <source>Nº Solicitação</source>
        <translation>Nº Solicitud</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Material</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Und.</source>
        <translation>Und.</translation>
    </message>
    <message>
        <source>Obj. de Custo</source>
        <translation>Obj. de Costo</translation>
    </message>
    <message>
        <source>Família</source>
        <translation>Familia</translation>
    </message>
    <message>
        <source>Grupo</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Data Aprovação</source>
        <translation>Fecha Aprobación</translation>
    </message>
    <message>
        <source>Usuário Aprovação</source>
        <translation>Usuario Aprobación</translation>
    </message>
    <message>
        <source>Estoque</source>
        <translation>Stock</translation>
    </message>
    <message>
        <source>Aplicação Direta</source>
        <translation>Aplicación Directa</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;Todos&gt;</translation>
    </message>
    <message>
        <source>&amp;Cancelar baixa</source>
        <translation>&amp;Cancelar baja</translation>
    </message>
    <message>
        <source>&amp;Baixar</source>
        <translation>&amp;Dar de baja</translation>
    </message>
    <message>
        <source>Tipo selecionado incorreto!! Selecione outro.</source>
        <translation>¡¡Tipo seleccionado incorrecto!! Seleccione otro.</translation>
    </message>
    <message>
        <source>Selecione a(s) solicitação(ões) primeiro!</source>
        <translation>¡Seleccione la(s) solicitud(es) primero!</translation>
    </message>
    <message>
        <source>A lista de solicitações deve ter somente números separados por vírgula. Nada foi alterado.</source>
        <translation>La lista de solicitudes debe tener solo números separados por coma. No se modificó nada.</translation>
    </message>
    <message>
        <source>Deseja baixar o(s) registro(s) selecionado(s) ?</source>
        <translation>¿Desea dar de baja el(los) registro(s) seleccionado(s) ?</translation>
    </message>
    <message>
        <source>Deseja cancelar a(s) baixa(s) deste(s) registro(s) ?</source>
        <translation>¿Desea cancelar la(s) baja(s) de este(os) registro(s) ?</translation>
    </message>
    <message>
        <source>Registro(s) não baixado(s)!</source>
        <translation>¡Registro(s) no dado(s) de baja!</translation>
    </message>
    <message>
        <source>Baixa(s) cancelada(s)!</source>
        <translation>¡Baja(s) no cancelada(s)!</translation>
    </message>
    <message>
        <source>Registro(s) baixado(s)!!</source>
        <translation>¡¡Registro(s) dado(s) de baja!!</translation>
    </message>
    <message>
        <source>Registro(s) cancelado(s)!!</source>
        <translation>¡¡Baja(s) cancelada(s)!!</translation>
    </message>
</context>
<context>
    <name>TF_Solicitacao_Compra2_Novo_Legenda</name>
    <message>
        <source>Baixadas</source>
        <translation>Dadas de baja</translation>
    </message>
    <message>
        <source>Não Aprovadas</source>
        <translation>No Aprobadas</translation>
    </message>
    <message>
        <source>Aprovadas</source>
        <translation>Aprobadas</translation>
    </message>
    <message>
        <source>Aguardando Aprovação</source>
        <translation>Esperando Aprobación</translation>
    </message>
    <message>
        <source>Em Compra</source>
        <translation>En Compra</translation>
    </message>
    <message>
        <source>Compradas</source>
        <translation>Compradas</translation>
    </message>
    <message>
        <source>Legenda</source>
        <translation>Leyenda</translation>
    </message>
</context>
<context>
    <name>TF_SolicitacoesPendentes</name>
    <message>
        <source>Solicitações Pendentes</source>
        <translation>Solicitudes Pendientes</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Ano</source>
        <translation>Año</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
</context>
<context>
    <name>korva::solicitacao::AnexosSolicitacao</name>
    <message>
        <source>Adiciona Anexo</source>
        <translation>Agrega Adjunto</translation>
    </message>
    <message>
        <source>Exclui Anexo</source>
        <translation>Elimina Adjunto</translation>
    </message>
    <message>
        <source>Visualizar Anexo</source>
        <translation>Visualizar Adjunto</translation>
    </message>
    <message>
        <source>Visualiza Anexo</source>
        <translation>Visualiza Adjunto</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Nome Arquivo</source>
        <translation>Nombre Archivo</translation>
    </message>
    <message>
        <source>Envia p/ Fornecedor</source>
        <translation>Envía a Proveedor</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>O arquivo "%1" tem %2 MB e passa do limite de %3 MB por anexo dos parâmetros de compra. Nada foi anexado.</source>
        <translation>El archivo "%1" tiene %2 MB y supera el límite de %3 MB por adjunto de los parámetros de compra. No se adjuntó nada.</translation>
    </message>
    <message>
        <source>Não foi possível ler o arquivo "%1": %2</source>
        <translation>No fue posible leer el archivo "%1": %2</translation>
    </message>
    <message>
        <source>Deseja excluir o arquivo?</source>
        <translation>¿Desea eliminar el archivo?</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta temporária dos anexos.</source>
        <translation>No fue posible crear la carpeta temporal de los adjuntos.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo "%1": %2</source>
        <translation>No fue posible grabar el archivo "%1": %2</translation>
    </message>
</context>
</TS>