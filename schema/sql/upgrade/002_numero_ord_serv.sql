-- Version 2: the numbers of the service orders kept per year, so that two workstations saving
-- orders of different companies at once never share one number. The orders already stored give
-- their numbers; a number two companies already share from earlier use is kept once.
create table vkl_numero_ord_serv (
  nos_ano integer not null,
  nos_nro integer not null,
  constraint pk_vkl_numero_ord_serv primary key (nos_ano, nos_nro)
);

insert into vkl_numero_ord_serv (nos_ano, nos_nro) select distinct os_ano, os_nro from vkl_ord_serv;
