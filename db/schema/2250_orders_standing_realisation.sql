-- The problems of the server's batch realisation of orders, per logon
-- session: one row for each order C_Zelto_TE_Proc('CREATE',
-- 'Realizacja.ZM.From.zmng') could not realise, with the order's number and
-- the reason. C_Zelto_OPZM_Proc('Sys_Msg.SELECT.RealizacjaZM') gives the
-- session its rows as one text and takes them. Kept in the logon schema,
-- where the program's role holds nothing.
CREATE TABLE IF NOT EXISTS @AUTH@._zm_realizacja_problemy (
  idn BIGINT NOT NULL AUTO_INCREMENT,
  session_idn BIGINT NOT NULL,
  tekst VARCHAR(1000) NOT NULL DEFAULT '',
  PRIMARY KEY (idn),
  KEY ix_zm_realizacja_problemy_session (session_idn, idn)
) ENGINE=InnoDB DEFAULT CHARSET=cp1250 COLLATE=cp1250_polish_ci;
