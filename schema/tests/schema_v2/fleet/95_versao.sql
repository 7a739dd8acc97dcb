-- The version of the fleet schema a database holds: one row per version it was brought to, by
-- zedera-db create, install or upgrade, with the moment it happened. The program compares the
-- highest with its own at login. A database installed before this table existed holds version 1.
create table vkl_versao_bd (
  vb_versao integer not null,
  vb_momento timestamp,
  constraint pk_vkl_versao_bd primary key (vb_versao)
);
