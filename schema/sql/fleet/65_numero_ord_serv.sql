-- The numbers of the service orders, one row per number of a year. An order's key holds its
-- company, but its number runs per year across the companies; the program stores the number here
-- in the same transaction as the order, so two workstations that allocate one number for orders
-- of different companies collide on this key and the later one takes the next number. A deleted
-- order keeps its row: its number is never given to another order.
create table vkl_numero_ord_serv (
  nos_ano integer not null,
  nos_nro integer not null,
  constraint pk_vkl_numero_ord_serv primary key (nos_ano, nos_nro)
);
